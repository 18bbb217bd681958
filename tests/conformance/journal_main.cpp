// The viewer as it ships, but writing down every event procedure it runs and every frame
// it puts on show: the desktop programs on standard output, the page in a message
// {kind: 'journal', line} to its page. The conformance tests read it.
#include <iostream>
#include <memory>
#include <string>

#include "tests/conformance/journal.h"
#include "viewer/program.h"
#include "viewer/runtime/platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "viewer/on_demand_frame_set.h"
#include "viewer/runtime/web/page_link.h"

EM_JS(void, postJournalLine, (const char* line), {
  postMessage({kind : 'journal', line : UTF8ToString(line)});
});

namespace {
// The page hands the frame files over as the browser reads them.
std::unique_ptr<viewer::FrameHolders> makeFrames() {
  return std::make_unique<viewer::OnDemandFrameSet>(&viewer::runtime::web::takePageFrameFile,
                                                    &viewer::runtime::web::awaitPageFrameFile,
                                                    &viewer::runtime::pictureMemory());
}

void writeLine(const std::string& line) { postJournalLine(line.c_str()); }
}  // namespace
#else
#include "viewer/embedded_frames.h"
#include "viewer/frame_set.h"

namespace {
std::unique_ptr<viewer::FrameHolders> makeFrames() {
  return std::make_unique<viewer::EmbeddedFrameSet>(viewer::embeddedFrames(),
                                                    &viewer::runtime::pictureMemory());
}

void writeLine(const std::string& line) { std::cout << line << std::endl; }
}  // namespace
#endif

int main() {
  conformance::NamedFrames* frames = nullptr;
  return viewer::runProgram(
      [&frames] {
        auto named = std::make_unique<conformance::NamedFrames>(makeFrames());
        frames = named.get();
        return named;
      },
      [&frames](viewer::runtime::WindowRuntime& platform) {
        return std::make_unique<conformance::JournalingRuntime>(platform, *frames, &writeLine);
      });
}
