// The help viewer's figures: start-up to the first page loaded (WebKit's
// own start is most of it), a search over 1,000 generated pages of 20 KiB,
// and the resident memory of the viewer with its helper and WebKit's
// processes. Run under xvfb-run from the build tree (the helper and the
// help pages lie beside it in bin/).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "help/help_search.h"
#include "help/help_viewer.h"
#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/webview.h"
#include "process_figures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 1000;
constexpr size_t kPageBytes = 20 * 1024;
constexpr int kSearchRuns = 5;

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

using benchproc::MemoryKiB;
using benchproc::Tree;

void MakePages(const std::string& dir) {
  const std::string filler =
      "<p>Velmora lays out <b>windows</b> and gadgets; the generated code keeps the user's own lines.</p>\n";
  for (int i = 0; i < kPages; ++i) {
    std::string sub = dir + "part" + std::to_string(i / 100) + "/";
    fs::create_directories(sub);
    std::string page = "<html><head><title>Page " + std::to_string(i) + "</title></head><body>\n";
    while (page.size() < kPageBytes) page += filler;
    if (i % 10 == 0) page += "<p>A rare word: zeppelin.</p>\n";
    page += "</body></html>\n";
    std::ofstream(sub + "page" + std::to_string(i) + ".htm") << page;
  }
}

void BenchSearch() {
  char tmpl[] = "/tmp/velmora-help-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  std::string dir = std::string(tmpl) + "/";
  MakePages(dir);
  for (const char* words : {"zeppelin", "windows gadgets", "nowhere"}) {
    double best = 1e9;
    size_t hits = 0;
    for (int run = 0; run < kSearchRuns; ++run) {
      std::vector<help::SearchResult> results;
      auto start = std::chrono::steady_clock::now();
      help::SearchHelpDirectory(help::SearchWordsOf(words), dir, results);
      best = std::min(best, msSince(start));
      hits = results.size();
    }
    std::printf("search %-17s over %d pages of %zu KiB: %7.1f ms (best of %d), %zu pages found\n",
                ("\"" + std::string(words) + "\"").c_str(), kPages, kPageBytes / 1024, best, kSearchRuns, hits);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  BenchSearch();

  const auto start = std::chrono::steady_clock::now();
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "help_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  std::string bin = pb::GetPathPart(pb::ProgramFilename());
  if (help::HelpStartup({}, {pb::GetCurrentDirectory(), bin}) >= 0) {
    std::fprintf(stderr, "help_bench: the viewer did not start (helper or help pages missing in %s)\n", bin.c_str());
    return 1;
  }
  const double ready = msSince(start);
  while (pb::WebGadgetLoadCount(help::kWebView) < 1 && msSince(start) < 30000) pb::WaitWindowEvent(5);
  const double shown = msSince(start);
  std::printf("start-up: helper ready after %.0f ms, start page loaded after %.0f ms\n", ready, shown);

  // Let WebKit settle before the memory is read.
  auto settle = std::chrono::steady_clock::now();
  while (msSince(settle) < 1500) pb::WaitWindowEvent(50);
  std::set<int64_t> all;
  Tree(getpid(), all);
  int64_t rss = 0, pss = 0;
  for (int64_t pid : all) {
    rss += MemoryKiB(pid, "status", "VmRSS:");
    pss += MemoryKiB(pid, "smaps_rollup", "Pss:");
  }
  std::printf(
      "memory: viewer %.1f MB RSS; with the helper and WebKit's processes (%zu in all) %.1f MB RSS, %.1f MB PSS\n",
      MemoryKiB(getpid(), "status", "VmRSS:") / 1024.0, all.size(), rss / 1024.0, pss / 1024.0);
  help::CloseHelpViewer();
  return 0;
}
