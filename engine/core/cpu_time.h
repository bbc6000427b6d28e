#pragma once
// Time the processor spent on this thread and on the whole process (all threads), in seconds, for
// the frame-time log; a platform without such clocks reports 0.
namespace engine {

double threadCpuSeconds();
double processCpuSeconds();
double wallSeconds();  // a monotonic clock

// One frame's cost, split between logic (everything before drawing) and drawing.
struct FrameTimes {
  unsigned long long frame = 0;
  double logicWall = 0, logicCpu = 0;  // cpu: the main thread's
  double drawWall = 0, drawCpu = 0;
  // Of the drawing, the hand-over of the frame to the display: a window's graphics driver
  // finishes the frame there and may wait for the display, work that is not the game's own.
  double presentWall = 0, presentCpu = 0;
  double processCpu = 0;  // every thread's, logic and drawing together
};

}  // namespace engine
