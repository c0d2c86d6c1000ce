/*
 * Turns setupbuild's command line into OPTIONS. ParseOptions starts from the defaults (all four
 * languages), walks argv once, takes each option's values from the arguments that follow it, and
 * keeps every other argument as an operand. Exactly two operands must remain, SOURCE and OUTPUT,
 * and --timestamp is refused without --sign. An empty program folder then falls back to the folder
 * of the running program. The first failure stops the walk with *message set.
 */
#include "tools/setupbuild/options.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace SETUPBUILD {

// The order here is the default order of OPTIONS::Languages; ParseLanguages checks names against
// it, and source.cpp builds setup<name>.dll from each entry.
const char* const kLanguageNames[4] = {"english", "german", "french", "hungarian"};

namespace {

// An exact comparison, so callers lowercase the name first.
bool IsLanguage(const std::string& name) {
  return std::find(std::begin(kLanguageNames), std::end(kLanguageNames), name) != std::end(kLanguageNames);
}

// "german,french" into languages, english first and always: it is the one
// setup.exe falls back to.
bool ParseLanguages(const std::string& list, std::vector<std::string>* languages, std::string* message) {
  // Replaces whatever Languages held, so a second --languages overrides the first: english, then
  // each listed name once, in the order given; "French,german,FRENCH" gives english, french,
  // german.
  languages->assign(1, "english");
  size_t begin = 0;
  // The walk also runs when begin equals the size, so a trailing comma or an empty list yields an
  // empty name, which is unknown and refused: "german," fails on ''.
  while (begin <= list.size()) {
    size_t comma = list.find(',', begin);
    std::string name = list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
    // Each byte goes through unsigned char, so std::tolower never sees a negative value.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!IsLanguage(name)) {
      *message = "unknown language '" + name + "' (english, german, french, hungarian)";
      return false;
    }
    // Repeats are dropped, english listed again among them.
    if (std::find(languages->begin(), languages->end(), name) == languages->end()) languages->push_back(name);
    if (comma == std::string::npos) break;
    begin = comma + 1;
  }
  return true;
}

// The folder of this program: where the product build puts setup.exe and
// the language libraries beside it.
fs::path OwnFolder(const char* argv0) {
  std::error_code ec;
  // On Linux this names the running program. When it cannot be read, argv[0] is used instead, made
  // absolute against the current folder; if that fails too, the result is an empty path.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = fs::absolute(argv0 != nullptr ? argv0 : "", ec);
  return self.parent_path();
}

}  // namespace

std::string Usage() {
  return "usage: setupbuild [options] SOURCE OUTPUT\n"
         "  SOURCE                 folder with setup.cfg, setup/ (or setup.fil), custom/ (or custom.fil),\n"
         "                         licence texts, the advertising file, SETUPHOOK.DLL, other files to ship\n"
         "  OUTPUT                 the distribution folder to make (new, or empty)\n"
         "  --strict               warnings count as errors\n"
         "  --languages LIST       language libraries to ship, e.g. german,french (english always; default all)\n"
         "  --program-dir DIR      where setup.exe and setup*.dll are taken from (default: beside setupbuild)\n"
         "  -q, --quiet            no summary of what was written\n"
         "  --onefile              one setup.exe that carries the whole distribution\n"
         "  --sign CERT KEY        sign with Authenticode (PKCS#12 file and its password file, or PEM certificate and key)\n"
         "  --timestamp URL        timestamp server for the signature\n"
         "exit codes: 0 built, 1 errors in the source, 2 wrong command line, 3 cannot read or write a file\n";
}

bool ParseOptions(int argc, char** argv, OPTIONS* options, std::string* message) {
  *options = OPTIONS{};
  // Defaults first: all four languages in kLanguageNames' order, replaced only by --languages.
  options->Languages.assign(std::begin(kLanguageNames), std::end(kLanguageNames));
  std::vector<std::string> operands;
  // True when count more arguments follow argument i. With argc 5, --sign at i = 3 has only
  // argv[4] after it, so 3 + 2 < 5 fails and the message reads "needs 2 values".
  auto needs = [&](int i, int count, const std::string& option) {
    if (i + count < argc) return true;
    *message = "option " + option + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Returns before the operand check, so "setupbuild -h" with no SOURCE succeeds; the options
    // before it stay set.
    if (a == "-h" || a == "--help") {
      options->Help = true;
      return true;
    } else if (a == "--strict") {
      options->Strict = true;
    } else if (a == "-q" || a == "--quiet") {
      options->Quiet = true;
    } else if (a == "--languages") {
      if (!needs(i, 1, a) || !ParseLanguages(argv[++i], &options->Languages, message)) return false;
    } else if (a == "--program-dir") {
      if (!needs(i, 1, a)) return false;
      options->ProgramDir = argv[++i];
    } else if (a == "--onefile") {
      options->OneFile = true;
    } else if (a == "--sign") {
      if (!needs(i, 2, a)) return false;
      options->SignCertificate = argv[++i];
      options->SignKey = argv[++i];
    } else if (a == "--timestamp") {
      if (!needs(i, 1, a)) return false;
      options->TimestampUrl = argv[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      *message = "unknown option " + a;
      return false;
    } else {
      operands.push_back(a);
    }
  }
  // Checked only after the whole walk, so an unknown option is reported before a missing operand.
  if (operands.size() != 2) {
    *message = operands.size() < 2 ? "SOURCE and OUTPUT are needed" : "more than SOURCE and OUTPUT given";
    return false;
  }
  if (!options->TimestampUrl.empty() && options->SignCertificate.empty()) {
    *message = "--timestamp needs --sign";
    return false;
  }
  options->Source = operands[0];
  options->Output = operands[1];
  // Computed only once parsing has succeeded, and argv[0] is read only when argc says it exists.
  if (options->ProgramDir.empty()) options->ProgramDir = OwnFolder(argc > 0 ? argv[0] : nullptr);
  return true;
}

}  // namespace SETUPBUILD
