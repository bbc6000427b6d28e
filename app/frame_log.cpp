#include "app/frame_log.h"

#include <cerrno>
#include <cstring>

#include "engine/core/memory_use.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace app {

namespace {
// Static initialisation comes after exec and the loading of every library, which is nearly all
// processor work: the CPU time spent by then is counted back, so the clock starts about at launch.
const double kLaunched = engine::wallSeconds() - engine::processCpuSeconds();

double ms(double seconds) { return seconds * 1000.0; }
double mib(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }
}  // namespace

double FrameLog::sinceLaunch() { return engine::wallSeconds() - kLaunched; }

bool FrameLog::open(const std::filesystem::path& file, std::string& error) {
  file_.reset(std::fopen(file.string().c_str(), "w"));
  if (!file_) {
    error = file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::fputs(
      "frame\tscene\tsince_launch_ms\tlogic_wall_ms\tlogic_cpu_ms\tdraw_wall_ms\tdraw_cpu_ms\tprocess_cpu_ms\trss_"
      "mib\tpeak_rss_mib\t"
      "present_wall_ms\tpresent_cpu_ms\n",
      file_.get());
  return true;
}

void FrameLog::attach(engine::Runtime& runtime) {
  if (!file_) return;
  runtime.setFrameTimesObserver([this, &runtime](const engine::FrameTimes& t) { write(runtime, t); });
}

void FrameLog::write(const engine::Runtime& runtime, const engine::FrameTimes& t) {
  const engine::Scene* scene = runtime.currentScene();
  std::fprintf(file_.get(), "%llu\t%s\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.1f\t%.1f\t%.3f\t%.3f\n", t.frame,
               scene ? scene->name().c_str() : "-", ms(sinceLaunch()), ms(t.logicWall), ms(t.logicCpu), ms(t.drawWall),
               ms(t.drawCpu), ms(t.processCpu), mib(engine::residentBytes()), mib(engine::peakResidentBytes()),
               ms(t.presentWall), ms(t.presentCpu));
}

}  // namespace app
