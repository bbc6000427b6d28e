/*
 * Drives the game one frame at a time: it owns the current scene and a persistent one that
 * outlives scene changes, and steps their components, scheduled calls, sequences, tweens and loads
 * before drawing. Work that would pull objects from under a running frame is put off: starts,
 * destroys and scene loads wait in queues, and a replaced scene is kept until the frame's
 * component list is no longer used. Handles tell whether a queued target still lives. Drawing
 * walks both scenes, and while a cover is open it replays a recording of what lies beneath.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/drawable.h"
#include "engine/render/renderer.h"

namespace engine {

Runtime::Runtime(Platform& platform, Clock& clock, PreferencesStore& prefs, Assets& assets, const Settings& settings,
                 Random& random)
    : platform_(platform), clock_(clock), prefs_(prefs), assets_(assets), settings_(settings), random_(random) {
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  persistent_->live_ = true;
  lastClock_ = clock_.seconds();
}

Runtime::~Runtime() {
  // A job still running (a mail on its way) finishes, and its result is handled, before anything
  // it may report to goes away.
  background_.waitAll();
  mainThread_.drain();
  // What takes input goes before what it could send input to.
  input_.reset();
  // Tear down with hooks so components release what they hold while the services still exist.
  if (current_) {
    // Switching the root off comes before takeDown, so disable hooks run while components still
    // count as alive.
    current_->root().setActive(false);
    takeDown(current_->root());
  }
  persistent_->root().setActive(false);
  takeDown(persistent_->root());
  tweens_.clear();
  scheduled_.clear();
}

void Runtime::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Runtime::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::unique_ptr<Scene> Runtime::build(std::string_view name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return nullptr;
  auto scene = std::make_unique<Scene>(*this, std::string(name));
  it->second(*scene);
  return scene;
}

std::shared_ptr<LoadOperation> Runtime::loadScene(std::string_view name) {
  auto op = std::make_shared<LoadOperation>();
  op->sceneName = std::string(name);
  // An unknown name gives an operation that is already done and failed, so a sequence waiting on
  // it goes on instead of hanging.
  if (!hasScene(name)) {
    logError("Scene '{}' couldn't be loaded: no scene of that name is registered", name);
    op->failed = true;
    op->done = true;
    return op;
  }
  loads_.push_back({op, nullptr});
  return op;
}

bool Runtime::loadSceneNow(std::string_view name) {
  auto built = build(name);
  if (!built) {
    logError("Scene '{}' couldn't be loaded: no scene of that name is registered", name);
    return false;
  }
  LoadOperation op;
  op.sceneName = std::string(name);
  // The swap happens inside this call, ahead of any load still queued in loads_ and without asking
  // sceneFilesReady_.
  completeLoad(op, std::move(built));
  return true;
}

SceneObject* Runtime::find(std::string_view path) const {
  // The current scene is asked first, so its object hides a persistent one of the same path.
  if (current_)
    if (auto* o = current_->find(path)) return o;
  return persistent_->find(path);
}

void Runtime::queueStart(Component& c) {
  // The flag keeps a component from being queued twice, and a started one is not queued again, so
  // onStart runs once.
  if (c.startQueued_ || c.started_) return;
  c.startQueued_ = true;
  startQueue_.push_back(c.handleAs<Component>());
}

void Runtime::queueDestroy(SceneObject& o) { destroyQueue_.push_back(o.handle()); }

ScheduledCallId Runtime::schedule(Component& owner, double seconds, std::function<void()> fn) {
  const ScheduledCallId id = nextScheduledId_++;
  // The due moment is in game time, which stands still while the game is put away.
  scheduled_.push_back({id, owner.handleAs<Component>(), time_ + seconds, std::move(fn)});
  return id;
}

void Runtime::cancelScheduled(ScheduledCallId id) {
  scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [&](auto& s) { return s.id == id; }),
                   scheduled_.end());
}

void Runtime::cancelScheduledOf(const Component& owner) {
  scheduled_.erase(
      std::remove_if(scheduled_.begin(), scheduled_.end(), [&](auto& s) { return s.owner.get() == &owner; }),
      scheduled_.end());
}

void Runtime::moveToPersistent(SceneObject& o) {
  if (o.scene_ == persistent_.get()) return;
  o.setParent(persistent_->root(), true);
}

// Lists enabled components parent before child, in sibling order. An inactive or doomed object
// cuts off its whole subtree.
void Runtime::collectActive(SceneObject& o, std::vector<Component*>& out) {
  if (!o.activeSelf_ || o.markedForDestroy_) return;
  for (auto& c : o.components_)
    if (c->enabled_) out.push_back(c.get());
  for (auto& ch : o.children_) collectActive(*ch, out);
}

void Runtime::runStarts() {
  // Starts queued during this pass (objects made in a start) run next frame.
  std::vector<Handle<Component>> batch;
  batch.swap(startQueue_);
  for (auto& h : batch) {
    Component* c = h.get();
    if (!c) continue;
    // Cleared before the checks below, so a component skipped because it is disabled can be queued
    // again later.
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->enabled_ || c->object().isMarkedForDestroy()) continue;  // starts when next enabled
    c->started_ = true;
    c->onStart();
  }
}

void Runtime::runScheduled() {
  const std::size_t count = scheduled_.size();
  std::vector<ScheduledCall> due;
  for (std::size_t i = 0; i < count; ++i) {
    auto& s = scheduled_[i];
    // Due calls are moved out and their entries marked with id 0, so the list is compacted before
    // any callback runs and a callback may schedule more. The tolerance lets a call due at 1.0 run
    // when sixty steps of 1/60 add up to a hair less.
    if (time_ + 1e-6 >= s.due) due.push_back(std::move(s)), s.id = 0;
  }
  scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [](auto& s) { return s.id == 0; }),
                   scheduled_.end());
  for (auto& s : due) {
    // Asked again for each call, since an earlier callback in the batch may have destroyed this
    // owner.
    Component* owner = s.owner.get();
    if (!owner || owner->object().isMarkedForDestroy()) continue;
    s.fn();
  }
}

// Swaps scenes in a fixed order: the old one stops being live, gets its disable hooks, then its
// destroy hooks, and only then is the new one made live and activated.
void Runtime::completeLoad(LoadOperation& op, std::unique_ptr<Scene> built) {
  if (current_) {
    current_->live_ = false;
    SceneObject& oldRoot = current_->root();
    std::vector<SceneObject*> tops;
    // The hooks may add, move or remove children, so the loop runs over a copy of the list.
    for (auto& c : oldRoot.children_) tops.push_back(c.get());
    for (SceneObject* t : tops) {
      if (t->activeSelf_) t->propagateActivation(false);
    }
    takeDown(oldRoot);
    // Only retired, not freed: the frame's component list may still point into this scene. Its
    // components now answer false to isAlive, which makes the later passes skip them.
    retired_.push_back(std::move(current_));
    if (Renderer* r = platform_.renderer()) r->sceneChanged();
  }
  current_ = std::move(built);
  current_->live_ = true;
  std::vector<SceneObject*> tops;
  for (auto& c : current_->root().children_) tops.push_back(c.get());
  for (SceneObject* t : tops) {
    // The parent is checked because an earlier sibling's hooks may have moved this object
    // elsewhere, for instance to the persistent scene.
    if (t->activeSelf_ && t->parent_ == &current_->root()) t->propagateActivation(true);
  }
  op.progress = 1.0f;
  op.done = true;
}

// Handles the front load only, in two steps: one frame builds the scene and sets progress to 0.9,
// a later one swaps it in. Loads behind it wait their turn, also while its files are not ready.
void Runtime::stepLoads() {
  if (loads_.empty()) return;
  PendingLoad& load = loads_.front();
  if (!load.built) {
    if (sceneFilesReady_ && !sceneFilesReady_(load.op->sceneName)) return;
    load.built = build(load.op->sceneName);
    load.op->progress = 0.9f;
    return;
  }
  // Taken off the queue before completion, because hooks run by the swap may call loadScene and
  // grow the list.
  PendingLoad taken = std::move(load);
  loads_.erase(loads_.begin());
  completeLoad(*taken.op, std::move(taken.built));
}

void Runtime::takeDown(SceneObject& o) {
  // Children go before their parent, so a parent's onDestroy runs after those of everything below
  // it.
  for (auto& ch : o.children_) takeDown(*ch);
  for (auto& c : o.components_) {
    if (!c->isAlive()) continue;
    // Sequences are dropped before onDestroy, and the lifetime ends after it, so handles to the
    // component still resolve inside the hook. A component that was never woken gets no onDestroy.
    c->sequences_.clear();
    if (c->woken_) c->onDestroy();
    c->lifetime_.end();
  }
  o.markedForDestroy_ = true;
  o.lifetime_.end();
}

void Runtime::flushDestroyed() {
  std::vector<Handle<SceneObject>> batch;
  // Objects queued by the hooks below land in the fresh queue and go next frame.
  batch.swap(destroyQueue_);
  for (auto& h : batch) {
    SceneObject* o = h.get();
    // When parent and child are both queued, taking down the parent first ends the child's handle,
    // so the child is skipped here. Scene roots have no parent and are left alone.
    if (!o || !o->parent_) continue;
    if (o->activeInHierarchy() && o->isLive()) {
      o->markedForDestroy_ = false;  // let the disable hooks see a normal object
      o->propagateActivation(false);
      o->markedForDestroy_ = true;
    }
    takeDown(*o);
    auto owned = o->parent_->detachChild(*o);
    owned.reset();
  }
}

void Runtime::injectPointer(InputEvent::Type type, Vec2 at, int pointerId) {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.pointerId = pointerId;
  const float ppu = platform_.pixelsPerUnit();
  // Design y runs up and screen y runs down, hence the flip. With a design height of 1920 and 0.5
  // pixels a unit, (100, 1720) becomes (50, 100).
  e.screenPosition = {at.x * ppu, (kDesignHeight - at.y) * ppu};
  injectInput(std::move(e));
}

void Runtime::frame() {
  const bool timed = static_cast<bool>(frameTimes_);
  FrameTimes times;
  double wall0 = 0, cpu0 = 0, process0 = 0;
  if (timed) {
    wall0 = wallSeconds();
    cpu0 = threadCpuSeconds();
    process0 = processCpuSeconds();
  }
  mainThread_.drain();

  // Polled before the time is taken: a frame that finds the game was put away since the last
  // one counts none of the time it was away.
  std::vector<InputEvent> input = platform_.pollEvents();
  const bool away = platform_.putAway();
  const double now = clock_.seconds();
  // A long stall counts as kMaxFrameSeconds at most, and a clock that steps back counts as 0.
  deltaTime_ = lastClock_ < 0 || away ? 0.0 : std::clamp(now - lastClock_, 0.0, kMaxFrameSeconds);
  // Stored in put-away frames too, so the first frame back does not count the whole absence.
  lastClock_ = now;
  if (away != away_) {
    away_ = away;
    platform_.audio().setSuspended(away);
    if (away) logInfo("put away: the game is paused");
    else logInfo("brought back: the game resumes");
  }
  // A put-away frame keeps only a quit request; other input is dropped, and nothing is stepped or
  // drawn.
  if (away) {
    for (const InputEvent& e : input)
      if (e.type == InputEvent::Type::Quit) quit_ = true;
    return;
  }
  time_ += deltaTime_;
  ++frameCount_;

  // Starts before input: a tap in the first frame of a new scene finds its components started.
  // What the input itself woke starts right after it, still before the ticks.
  runStarts();
  // Takes at most one injected pointer event a frame, keeping the order. From down, key, up, the
  // first two go now and the up waits for the next frame, so a press and its release are seen in
  // separate frames.
  for (bool pointerTaken = false; !injected_.empty();) {
    const auto t = injected_.front().type;
    const bool pointer =
        t == InputEvent::Type::PointerDown || t == InputEvent::Type::PointerUp || t == InputEvent::Type::PointerMove;
    if (pointer && pointerTaken) break;
    pointerTaken = pointerTaken || pointer;
    input.push_back(std::move(injected_.front()));
    injected_.pop_front();
  }
  for (const InputEvent& e : input) {
    // These events can change what lies under a cover, so render() drops the recording and makes
    // it anew this frame. Pointer moves and presses do not.
    if (e.type == InputEvent::Type::PointerUp || e.type == InputEvent::Type::KeyDown ||
        e.type == InputEvent::Type::TextInput)
      heldStale_ = true;
    if (e.type == InputEvent::Type::Quit) {
      quit_ = true;
      continue;
    }
    if (input_) input_->handleInput(e);
  }
  runStarts();

  // The list is fixed here: what becomes active later in the frame is not ticked until the next
  // one. Each pass checks its entries again, since hooks may disable or destroy them in between.
  frameComponents_.clear();
  if (current_) collectActive(current_->root(), frameComponents_);
  collectActive(persistent_->root(), frameComponents_);
  for (Component* c : frameComponents_) {
    if (c->isAlive() && c->enabled_ && c->started_ && !c->object().isMarkedForDestroy()) c->onTick();
  }
  // Scheduled calls first: a stop flag due in the same frame as a sequence's wait is seen by it.
  runScheduled();
  for (Component* c : frameComponents_) {
    if (c->isAlive() && c->enabled_ && !c->object().isMarkedForDestroy()) c->stepSequences(false);
  }
  tweens_.step(deltaTime_);
  // A scene swapped in here is drawn this same frame, but its components tick from the next one.
  stepLoads();
  for (Component* c : frameComponents_) {
    if (c->isAlive() && c->enabled_ && !c->object().isMarkedForDestroy()) c->stepSequences(true);
  }
  // Objects are freed only after the last pass over the component list, whose raw pointers would
  // otherwise dangle; retired scenes follow for the same reason.
  flushDestroyed();
  frameComponents_.clear();
  retired_.clear();

  if (!timed) {
    render();
    return;
  }
  const double wall1 = wallSeconds(), cpu1 = threadCpuSeconds();
  render();
  const double wall2 = wallSeconds(), cpu2 = threadCpuSeconds();
  times.frame = frameCount_;
  times.logicWall = wall1 - wall0;
  times.logicCpu = cpu1 - cpu0;
  // render() also presents, so the draw times include the present times reported beside them.
  times.drawWall = wall2 - wall1;
  times.drawCpu = cpu2 - cpu1;
  times.presentWall = presentWall_;
  times.presentCpu = presentCpu_;
  times.processCpu = processCpuSeconds() - process0;
  // Checked again because something run during the frame may have removed the observer.
  if (frameTimes_) frameTimes_(times);
}

void Runtime::holdDrawingUnder(SceneObject& cover) {
  // Dropping an earlier entry first keeps each cover listed once and moves it to the end, where
  // render() looks first.
  releaseDrawingUnder(cover);
  covers_.push_back(cover.handle());
}

void Runtime::releaseDrawingUnder(const SceneObject& cover) {
  std::erase_if(covers_, [&](const Handle<SceneObject>& h) { return !h || h.get() == &cover; });
}

namespace {
// `cover`: where the held opening of the frame ends (what is drawn from it on is drawn live).
void drawTree(SceneObject& o, DrawContext& ctx, const SceneObject* cover = nullptr, DrawRecorder* held = nullptr) {
  if (!o.activeSelf() || o.isMarkedForDestroy()) return;
  // Comes before the cover's own components draw, so the cover itself stays live. `held` must be
  // given whenever `cover` is.
  if (&o == cover) held->reachEnd();
  const auto& components = o.components();
  auto drawable = [](const std::unique_ptr<Component>& c) { return c->isEnabled() ? c->asDrawable() : nullptr; };
  for (auto& c : components)
    if (Drawable* d = drawable(c)) d->draw(ctx);
  const float saved = ctx.opacity;
  for (auto& c : components)
    if (Drawable* d = drawable(c)) d->beginChildren(ctx);
  for (std::size_t i = 0; i < o.childCount(); ++i) drawTree(*o.child(i), ctx, cover, held);
  // Closed in reverse order, so that nested clips and groups end like brackets: the last begun
  // ends first.
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if (Drawable* d = drawable(*it)) d->endChildren(ctx);
  // Undoes whatever the groups here did to the opacity, so the next sibling starts from its
  // parent's value.
  ctx.opacity = saved;
}
}  // namespace

// Tries to write the picture in the background. On false the request is untouched and the caller
// must save it another way; on true its `done` has been moved into the job, so the caller must not
// finish it too.
bool Runtime::writeShownLater(PictureRequest& req) {
  auto writer = platform_.renderer()->shownFrameWriter(req.file);
  if (!writer) return false;
  // The observer hears of it as of a picture written on the frame (the page hands the photo on).
  background_.run(std::move(writer), [this, file = req.file, done = std::move(req.done),
                                      wholeFrame = req.wholeFrame](const std::string& error) {
    if (error.empty()) logInfo("picture written to {}", file.string());
    else logWarning("picture could not be written to {} ({})", file.string(), error);
    if (done) done(error.empty());
    if (error.empty() && pictureWritten_) pictureWritten_(file, wholeFrame);
  });
  return true;
}

void Runtime::render() {
  Renderer* r = platform_.renderer();
  // Taken first: a completion may ask for another picture, which waits for the next frame.
  auto requests = std::exchange(screenshots_, {});
  auto finish = [this](PictureRequest& req, bool ok) {
    if (req.done) req.done(ok);
    if (ok && pictureWritten_) pictureWritten_(req.file, req.wholeFrame);
  };
  if (r) {
    // Captures of one subtree are drawn ahead of the frame, so the frame is what is presented.
    for (auto& req : requests) {
      if (req.wholeFrame) continue;
      SceneObject* root = req.root.get();
      // A root that is itself switched off under an active parent is switched on just for its
      // picture and off again afterwards. With an inactive ancestor this would show nothing, so
      // the request is refused.
      const bool shownForIt = root && !root->activeSelf() && root->parent() && root->parent()->activeInHierarchy();
      if (shownForIt) root->setActive(true);
      if (!root || !root->activeInHierarchy()) {
        logWarning("picture {} skipped: what it shows is gone", req.file.string());
        finish(req, false);
        continue;
      }
      r->beginFrame(clear_);
      // Draws straight to the renderer rather than through held_, so a capture does not end up in
      // the recording.
      DrawContext ctx{*r, *this};
      drawTree(*root, ctx);
      r->endFrame();
      if (shownForIt) root->setActive(false);
      if (writeShownLater(req)) continue;
      const bool ok = r->saveScreenshot(req.file);
      if (ok) logInfo("picture written to {}", req.file.string());
      else logWarning("picture could not be written to {}", req.file.string());
      finish(req, ok);
    }
    SceneObject* cover = nullptr;
    // Searched from the end, so of several open covers the one held last decides.
    for (auto it = covers_.rbegin(); it != covers_.rend() && !cover; ++it)
      if (*it && (*it)->activeInHierarchy()) cover = it->get();
    // A recording fits one cover only. When a cover opens, the first frame records and the
    // following ones replay, until a tap or another cover makes it record again.
    if (cover != heldCover_ || heldStale_) held_.forget();
    heldCover_ = cover;
    heldStale_ = false;
    held_.setTarget(r);
    held_.setMode(!cover          ? DrawRecorder::Mode::Pass
                  : held_.holds() ? DrawRecorder::Mode::Mute
                                  : DrawRecorder::Mode::Record);
    r->beginFrame(clear_);
    ++framesDrawn_;
    DrawContext ctx{held_, *this};
    // Both scenes share one recording: the persistent one is drawn after the current one, and the
    // cover may sit in either.
    if (current_) drawTree(current_->root(), ctx, cover, &held_);
    drawTree(persistent_->root(), ctx, cover, &held_);
    if (held_.mode() != DrawRecorder::Mode::Pass) {
      // The cover was not reached (hidden some other way): what was held is drawn, then dropped.
      held_.reachEnd();
      held_.forget();
      heldCover_ = nullptr;
    }
    r->endFrame();
    for (auto& req : requests) {
      if (!req.wholeFrame) continue;
      // Reads back the frame just shown where the renderer can; otherwise the request falls
      // through to saveScreenshot.
      if (req.asShown && writeShownLater(req)) continue;
      const bool ok = r->saveScreenshot(req.file);
      if (!ok) logWarning("screenshot could not be written to {}", req.file.string());
      else logInfo("screenshot written to {}", req.file.string());
      finish(req, ok);
    }
  } else {
    // Requests are answered with false here as well, so nobody waits for a picture that will not
    // come.
    for (auto& req : requests) {
      logWarning("screenshot {} skipped: nothing is drawn on this platform", req.file.string());
      finish(req, false);
    }
  }
  if (!frameTimes_) {
    platform_.present();
    return;
  }
  const double wall = wallSeconds(), cpu = threadCpuSeconds();
  platform_.present();
  presentWall_ = wallSeconds() - wall;
  presentCpu_ = threadCpuSeconds() - cpu;
}

}  // namespace engine
