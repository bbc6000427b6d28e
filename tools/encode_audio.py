#!/usr/bin/env python3
"""Encodes the generated sound clips as Ogg Vorbis beside them (the game plays an .ogg in place of
its .wav), in mono where both channels are the same, the music loops at a lower quality than the
effects; only clips new or changed since.
usage: encode_audio.py OGGENC FOLDER"""
import os
import subprocess
import sys
import wave


def is_mono(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 2 or w.getsampwidth() != 2:
            return w.getnchannels() == 1
        frames = w.readframes(w.getnframes())
    left = frames[0::4] + frames[1::4]
    right = frames[2::4] + frames[3::4]
    return left == right


def main():
    oggenc, folder = sys.argv[1], sys.argv[2]
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".wav"):
            continue
        wav = os.path.join(folder, name)
        ogg = wav[:-4] + ".ogg"
        if os.path.exists(ogg) and os.path.getmtime(ogg) >= os.path.getmtime(wav):
            continue
        # The loops are most of the download: at a lower quality three of them weigh what one did.
        quality = "0" if name.startswith("music_") else "4"
        args = [oggenc, "-Q", "-q", quality] + (["--downmix"] if is_mono(wav) else []) + ["-o", ogg + ".part", wav]
        if subprocess.call(args) != 0:
            sys.exit("oggenc failed on " + wav)
        os.replace(ogg + ".part", ogg)


if __name__ == "__main__":
    main()
