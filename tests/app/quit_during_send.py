"""Closing the game in its window while a support mail is on its way: the window goes at once, the
process ends within 3 s, and the chat is stored only when the server accepted the mail. The game
runs on its own X server (Xvfb); SIGTERM is how the desktop asks it to close (SDL makes it the
same quit as the window's close button)."""
import argparse
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import mail_fixture  # noqa: E402

TITLE = "Glam Duel"
SCRIPT = "\n".join([
    "wait 1", "click Canvas/Form/Subject", "wait 0.5", 'click "Dropdown List/Content/Item 1"', "wait 1",
    "type Canvas/Form/EmailInput player@my-mail.co.uk", "wait 0.2", "type Canvas/Form/MessageInput sent as I closed the game",
    "wait 0.2", "click Canvas/Form/SendButton", "wait 120", ""])


def start_x(work):
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x1100x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return proc, ":" + number.decode().strip()


def window_shown(display):
    r = subprocess.run(["xwininfo", "-display", display, "-name", TITLE], capture_output=True, text=True)
    return "IsViewable" in r.stdout


def chat_number(data):
    path = os.path.join(data, "preferences.sqlite")
    con = sqlite3.connect(path)
    try:
        row = con.execute("SELECT value FROM preferences WHERE key = 'chat_number'").fetchone()
    finally:
        con.close()
    return row[0] if row else 0


def case(name, game, work, display, mode, delay, stored):
    folder = os.path.join(work, name)
    server = mail_fixture.MailServer(os.path.join(folder, "mail"), mode=mode, delay=delay)
    problems = []
    try:
        data = os.path.join(folder, "data")
        script = os.path.join(folder, "send.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        proc = subprocess.Popen([game, "--scene", "SupportScene", "--data-dir", data, "--settings", server.settings,
                                 "--script", script], env=env, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(folder, "game.err"), "w"))
        marker = os.path.join(server.mails, "data-001.received")
        deadline = time.monotonic() + 60
        while not os.path.exists(marker) and proc.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        if not os.path.exists(marker):
            proc.kill()
            proc.wait()
            return [f"the mail never reached the server (exit {proc.returncode})"]
        if not window_shown(display):
            problems.append("no window on screen while sending")
        asked = time.monotonic()
        proc.send_signal(signal.SIGTERM)
        gone = None
        while proc.poll() is None and time.monotonic() < asked + 10:
            if gone is None and not window_shown(display):
                gone = time.monotonic() - asked
            time.sleep(0.01)
        ended = time.monotonic() - asked
        if proc.poll() is None:
            proc.kill()
            proc.wait()
            problems.append("still running 10 s after it was asked to close")
        if gone is None:
            gone = ended
        print(f"  {name}: window closed after {gone:.2f} s, process ended after {ended:.2f} s, exit {proc.returncode}")
        if gone > 0.5:
            problems.append(f"the window stayed {gone:.2f} s")
        if ended > 3.0:
            problems.append(f"the process took {ended:.2f} s to end")
        if proc.returncode != 0:
            problems.append(f"exit status {proc.returncode}")
        accepted = len([n for n in os.listdir(server.mails) if n.endswith(".json")])
        if accepted != (1 if stored else 0):
            problems.append(f"the server accepted {accepted} mails")
        if chat_number(data) != (1 if stored else 0):
            problems.append(f"the store holds chat_number {chat_number(data)}, the server accepted {accepted}")
    finally:
        server.close()
    return problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True)
    p.add_argument("--work", required=True)
    args = p.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    xvfb, display = start_x(args.work)
    failed = False
    try:
        for name, mode, delay, stored in [("accepted within the grace", "slow", 0.4, True),
                                          ("server silent after the final dot", "silent-dot", 0, False)]:
            problems = case(name.replace(" ", "-"), args.game, args.work, display, mode, delay, stored)
            print(f"{name}: " + ("ok" if not problems else "FAILED\n    " + "\n    ".join(problems)), flush=True)
            failed = failed or bool(problems)
    finally:
        xvfb.terminate()
        xvfb.wait()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
