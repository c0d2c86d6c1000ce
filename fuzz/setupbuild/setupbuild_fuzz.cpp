// setupbuild's readers on any bytes: as a key=value file, every value checked
// by every kind, and as a library file. No crash, no read outside the bytes;
// and where setupbuild finds nothing wrong in the lines, it reads the same
// keys and values as setup's own reader (STRINGARRAY), so its findings are
// about what setup sees.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/dynarray.h"
#include "foundation/log.h"
#include "tools/setupbuild/cfgfile.h"
#include "tools/setupbuild/cfgvalues.h"
#include "tools/setupbuild/pefile.h"
#include "tools/setupbuild/names.h"

using namespace SETUPBUILD;

namespace {

int Quiet(const ASSERTIONREPORT&) { return 1; }

bool IsListField(const std::string& key) { return SameName(key, "#Handle") || SameName(key, "#Key"); }

void CompareWithSetup(const std::string& text, const CFGFILE& file) {
  if (text.find('\r') != std::string::npos) return;  // setup's text mode drops CRs on Windows only
  STRING bytes;
  bytes.Make(static_cast<int>(text.size()), text.data());
  STRINGARRAY setup(bytes);
  std::vector<std::pair<std::string, std::string>> ours, theirs;
  for (const CFGENTRY& e : file.Entries)
    if (!IsListField(e.Key) && !e.Bytes) ours.push_back({NameKey(e.Key), e.Value});
  for (int i = 0; i < setup.Keys.Count(); ++i) {
    const STRING* key = setup.Keys.ItemAt(i);
    const STRING* value = setup.Values.ItemAt(i);
    if (value->Flags & STRINGFLAG_BYTES) continue;
    theirs.push_back({NameKey(std::string(key->Buffer, key->StrLen)),
                      value->Buffer ? std::string(value->Buffer, value->StrLen) : std::string()});
  }
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  if (ours != theirs) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetAssertionSink(Quiet);
  const std::string text(reinterpret_cast<const char*>(data), size);
  DIAGNOSTICS diagnostics;
  CFGFILE file = ParseCfgText(text, "setup.cfg", &diagnostics);
  if (diagnostics.All().empty()) CompareWithSetup(text, file);

  static const SOURCEFOLDER source;
  PRODUCT product;
  product.Source = &source;
  product.Members = {"a.txt", "b/c.txt"};
  product.Folders = {"b"};
  product.Shipped = {"setup.exe"};
  product.Languages = {"english"};
  product.SetupIconsKnown = true;
  product.SetupIcons = {1, 2};
  for (const CFGENTRY& e : file.Entries) {
    const VALUEAT at{&diagnostics, file.Shown, e.Line, e.Key};
    for (int kind = static_cast<int>(VALUEKIND::kText); kind <= static_cast<int>(VALUEKIND::kUrl); ++kind)
      CheckValue(static_cast<VALUEKIND>(kind), e.Value, product, at);
  }
  PEFACTS facts;
  std::string why;
  ReadPeFacts(std::vector<unsigned char>(data, data + size), &facts, &why);
  return 0;
}
