// An uninstall record's installed-files list ("|"-separated, one entry a
// file) split into its entries: the one-pass split of DYNARRAY against the
// walk by STRING::Token, which rescans the list from its start for every
// entry. At 2,000 and 20,000 files: a linear split grows ten times, the walk
// a hundred.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace {

STRING FileList(int files) {
  std::string list;
  for (int i = 0; i < files; ++i) list += (i > 0 ? "|" : "") + std::string("docs/chapter") + std::to_string(i) + "/page.html";
  return STRING(list.c_str());
}

void SplitInOnePass(benchmark::State& state) {
  STRING list = FileList(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DYNARRAY entries(list, "|");
    benchmark::DoNotOptimize(entries.Count());
  }
}
BENCHMARK(SplitInOnePass)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void WalkByToken(benchmark::State& state) {
  STRING list = FileList(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DYNARRAY entries;
    for (int i = 0;; ++i) {
      STRING entry = list.Token(i, "|");
      if (entry.Buffer == nullptr) break;
      entries.Add(entry);
    }
    benchmark::DoNotOptimize(entries.Count());
  }
}
BENCHMARK(WalkByToken)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
