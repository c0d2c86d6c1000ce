// setupbuild's checks of a source folder: a small product whose setup.cfg
// is clean, then one fault at a time with the exact findings it gives
// (file, line, key, severity, text); the clean one built; the key table
// against the keys the program's own code reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "tools/setupbuild/build.h"
#include "tools/setupbuild/cfgkeys.h"
#include "unzip/session.h"

namespace fs = std::filesystem;
using namespace SETUPBUILD;

namespace {

const char* const kCleanCfg[] = {
    "AppName=Prog",                                            // 1
    "AppVersion=1.2",                                          // 2
    "IniKey=Prog1",                                            // 3
    "InstallPath=Maker\\\\Prog",                               // 4
    "WelcomeMsg=Welcome to Prog.",                             // 5
    "Advertise=advert.cfg",                                    // 6
    "ProtectedFiles=prog.ini|prog.lic",                        // 7
    "AskOverwrite=help\\\\index.htm;Your help page",           // 8
    "CopyToDest=setup.exe|setupenglish.dll|setupgerman.dll|setupfrench.dll|setuphungarian.dll",  // 9
    "UninstallIcon=prog.exe",                                  // 10
    "UninstallEmail=me@maker.example;mail.maker.example",      // 11
    "StartmenuName=Prog 1.2",                                  // 12
    "StartmenuOpts=Prog;*prog.exe;;prog.exe:0|Read Me;readme.txt|Help;help|Web;https://maker.example/",  // 13
    "DesktopIcon=2",                                           // 14
    "DeleteAfterExtract=setupinfo.tmp",                        // 15
    "NoFinalPopup=0",                                          // 16
    "WelcomeMsg.GER=Willkommen bei Prog.",                     // 17
};

const char* const kCleanAdvert[] = {
    "Url=https://maker.example/more",  // 1
    "Product=More",                    // 2
    "Teaser1=Try more",                // 3
};

void Write(const fs::path& path, const std::string& text) {
  // Parent folders are created first so that nested names such as "help/index.htm" can be written
  // in one call.
  fs::create_directories(path.parent_path());
  // Binary mode writes the bytes unchanged, with no newline translation, which the UTF-16, NUL and
  // byte-order-mark cases depend on; an existing file is overwritten.
  std::ofstream(path, std::ios::binary) << text;
}

std::string Lines(const std::vector<std::string>& lines) {
  // Every line, the last included, gets a "\n", so n lines give n newlines; an empty vector gives
  // an empty file.
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// A product, its source folder and setup.exe's folder, in a folder of the
// test's own.
class SourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number in the folder name keeps runs apart; each call to SetUp picks a new root_,
    // so src_ changes with it.
    std::random_device random;
    root_ = fs::temp_directory_path() / ("setupbuild-test-" + std::to_string(random()));
    fs::create_directories(root_);
    src_ = root_ / "src";
    bin_ = root_ / "bin";
    // cfg_ and advert_ are reset to the clean lines here, and Make writes them to disk only later,
    // after a test has changed them.
    cfg_.assign(std::begin(kCleanCfg), std::end(kCleanCfg));
    advert_.assign(std::begin(kCleanAdvert), std::end(kCleanAdvert));
    // The files under src/setup become the members of setup.fil, so "help/index.htm" is listed as
    // a member with a forward slash.
    for (const char* f : {"prog.exe", "readme.txt", "help/index.htm", "prog.ini", "setupinfo.tmp"})
      Write(src_ / "setup" / f, std::string("content of ") + f + "\n");
    // An empty folder, which the clean build lists as the member "backup/".
    fs::create_directories(src_ / "setup" / "backup");
    // The one file under src/custom; it becomes custom.fil's only member, stored without the
    // custom/ prefix.
    Write(src_ / "custom" / "prog.lic", "licence 42\n");
    // The three licence texts at the top of the source folder, copied into the output unchanged;
    // the missing-licence fault removes LIZENZ.TXT.
    for (const char* f : {"LICENSE.TXT", "LIZENZ.TXT", "LICENSEFR.TXT"}) Write(src_ / f, "Agreement\n");
    for (const char* f : {"setup.exe", "setupenglish.dll", "setupgerman.dll", "setupfrench.dll", "setuphungarian.dll"})
      Write(bin_ / f, std::string("program ") + f);
  }
  // Deletes the whole root, so every file a test or fault added goes with it;
  // EachFaultGivesExactlyItsFindings also calls this directly between faults.
  void TearDown() override { fs::remove_all(root_); }

  OPTIONS Options() {
    OPTIONS o;
    o.Source = src_;
    o.Output = root_ / "out";
    o.ProgramDir = bin_;
    o.Quiet = true;
    // All four names of kLanguageNames are selected, so all four language libraries are expected
    // in the distribution and CopyToDest's list resolves.
    o.Languages.assign(std::begin(kLanguageNames), std::end(kLanguageNames));
    return o;
  }

  // Writes setup.cfg and advert.cfg as they stand, and checks the folder.
  int Make(DIAGNOSTICS* d, DISTRIBUTION* dist, const OPTIONS* options = nullptr) {
    // An empty cfg_ leaves setup.cfg as it already is on disk; the UTF-16 fault writes its own
    // file and clears cfg_ so that this line does not overwrite it.
    if (!cfg_.empty()) Write(src_ / "setup.cfg", Lines(cfg_));
    Write(src_ / "advert.cfg", Lines(advert_));
    // With no options given, the fixture's Options() are used.
    return MakeDistribution(options ? *options : Options(), d, dist);
  }

  fs::path root_, src_, bin_;
  std::vector<std::string> cfg_, advert_;
};

std::string Describe(const std::vector<DIAGNOSTIC>& all) {
  std::string text;
  // One line per finding, with its key added, so comparing two Describe strings checks order,
  // file, line, severity, key and text at once, and a failure prints both lists readably.
  for (const DIAGNOSTIC& d : all) text += DIAGNOSTICS::Format(d, false) + " [key " + d.Key + "]\n";
  return text;
}

TEST_F(SourceFolder, CleanSourceBuildsAFolderThatSetupCanRead) {
  DIAGNOSTICS d;
  DISTRIBUTION dist;
  // The clean source must build and give no finding at all, not even a warning.
  ASSERT_EQ(Make(&d, &dist), kExitBuilt) << Describe(d.All());
  EXPECT_TRUE(d.All().empty()) << Describe(d.All());
  std::string error;
  // The distribution is held in memory until this call writes it into the new folder root_/out.
  ASSERT_TRUE(WriteDistributionFolder(dist, root_ / "out", &error)) << error;

  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(root_ / "out")) names.insert(e.path().filename().string());
  // The source's top-level files, the two archives built from setup/ and custom/, setup.exe and
  // the four libraries; a std::set makes the listing order irrelevant.
  EXPECT_EQ(names, (std::set<std::string>{"LICENSE.TXT", "LICENSEFR.TXT", "LIZENZ.TXT", "advert.cfg", "custom.fil",
                                          "setup.cfg", "setup.exe", "setup.fil", "setupenglish.dll", "setupfrench.dll",
                                          "setupgerman.dll", "setuphungarian.dll"}));
  // The archives as the installer's engine lists them.
  UNZIP::SESSION setup;
  // Open returns 0 on success here; the archive is read by the installer's own unzip engine rather
  // than by setupbuild.
  ASSERT_EQ(setup.Open((root_ / "out" / "setup.fil").string().c_str()), 0);
  std::set<std::string> members;
  for (size_t i = 0; i < setup.Members().Count(); ++i) members.insert(setup.Members().Name(i));
  // The empty folder appears as "backup/" with a trailing slash, and names inside folders use '/'.
  EXPECT_EQ(members, (std::set<std::string>{"backup/", "help/index.htm", "prog.exe", "prog.ini", "readme.txt", "setupinfo.tmp"}));
  // Extracts the member at index 0 into root_/x; only the return code is checked.
  EXPECT_EQ(setup.Extract(0, (root_ / "x").string().c_str()), 0);
  std::ifstream first(root_ / "x" / "backup");
  UNZIP::SESSION custom;
  ASSERT_EQ(custom.Open((root_ / "out" / "custom.fil").string().c_str()), 0);
  ASSERT_EQ(custom.Members().Count(), 1u);
  // The only member of custom.fil is extracted into root_/x.
  ASSERT_EQ(custom.Extract(0, (root_ / "x").string().c_str()), 0);
  std::ifstream lic(root_ / "x" / "prog.lic");
  std::string text((std::istreambuf_iterator<char>(lic)), std::istreambuf_iterator<char>());
  // The content read back proves that prog.lic went into the archive byte for byte and lies at the
  // archive's top level.
  EXPECT_EQ(text, "licence 42\n");
}

// One fault each, and every finding it gives.
struct FAULT {
  // The fault's name, passed to SCOPED_TRACE so that a failure says which entry it came from.
  const char* What;
  // Changes the clean lines or the source folder after SetUp has written the folder and before
  // Make writes the two .cfg files.
  std::function<void(std::vector<std::string>& cfg, std::vector<std::string>& advert, const fs::path& src)> Make;
  // The findings in exactly the order they are reported. A line of 0 marks a finding about a
  // missing key or a whole file rather than one line.
  std::vector<DIAGNOSTIC> Expected;  // File is the name below the source folder
};

auto Replace(int line, std::string text) {
  // The lambda captures by value, so it outlives the call; the line is 1-based, as in kCleanCfg,
  // and the other lines keep their numbers.
  return [=](std::vector<std::string>& cfg, std::vector<std::string>&, const fs::path&) { cfg[line - 1] = text; };
}
auto Append(std::string text) {
  return [=](std::vector<std::string>& cfg, std::vector<std::string>&, const fs::path&) { cfg.push_back(text); };
}
auto Drop(int line) {
  return [=](std::vector<std::string>& cfg, std::vector<std::string>&, const fs::path&) { cfg.erase(cfg.begin() + line - 1); };
}
auto ReplaceAdvert(int line, std::string text) {
  return [=](std::vector<std::string>&, std::vector<std::string>& advert, const fs::path&) { advert[line - 1] = text; };
}
// Ignores both line lists and changes the files below src_ directly.
auto OnFolder(std::function<void(const fs::path&)> change) {
  return [=](std::vector<std::string>&, std::vector<std::string>&, const fs::path& src) { change(src); };
}

// Short names, so that each expected finding fits on one line of kFaults.
constexpr SEVERITY E = SEVERITY::kError;
constexpr SEVERITY W = SEVERITY::kWarning;

// Each entry breaks one rule of the clean product. In a message, "\\" in the C++ text is one
// backslash, so 'Maker\\Prog' reads Maker\Prog, the value after escapes are decoded. A message
// starting with "{src}" is completed with the source folder by the test. The NUL case passes its
// length, 27, to std::string: 18 characters for "WelcomeMsg=Welcome", 1 for the NUL and 8 for "to
// Prog.", because the NUL would otherwise end the literal.
const FAULT kFaults[] = {
    {"unknown key", Append("NoFinalPopop=1"),
     {{"setup.cfg", 18, E, "NoFinalPopop", "unknown key 'NoFinalPopop' (did you mean 'NoFinalPopup'?)"}}},
    {"unknown key, nothing near", Append("Destination=C:\\\\x"),
     {{"setup.cfg", 18, E, "Destination", "unknown key 'Destination'"}}},
    {"misspelt required key", Replace(4, "InstalPath=Maker\\\\Prog"),
     {{"setup.cfg", 4, E, "InstalPath", "unknown key 'InstalPath' (did you mean 'InstallPath'?)"},
      {"setup.cfg", 0, E, "InstallPath", "missing key 'InstallPath': the product is installed into Program Files itself"}}},
    {"blank before =", Replace(1, "AppName =Prog"),
     {{"setup.cfg", 1, E, "AppName ", "unknown key 'AppName ' (nothing around '=' is trimmed: did you mean 'AppName'?)"},
      {"setup.cfg", 0, E, "AppName", "missing key 'AppName': the product has no name in the wizard and the uninstall record"}}},
    {"missing version", Drop(2),
     {{"setup.cfg", 0, E, "AppVersion",
       "missing key 'AppVersion': the product's title reads '<NULL>' and no update can be told from a reinstall"}}},
    {"empty IniKey", Replace(3, "IniKey="),
     {{"setup.cfg", 3, W, "IniKey", "empty key 'IniKey': no uninstall record is written: the product cannot be removed"}}},
    {"not a number", Replace(14, "DesktopIcon=two"),
     {{"setup.cfg", 14, E, "DesktopIcon", "'DesktopIcon': 'two' is not a number (setup reads it as its leading digits, here 0)"}}},
    {"malformed version", Replace(2, "AppVersion=1..2"),
     {{"setup.cfg", 2, E, "AppVersion", "'AppVersion': '1..2' is not a version: numbers separated by '.', like '2.1' or '2.1.3b'"}}},
    {"single backslash", Replace(4, "InstallPath=Maker\\Prog"),
     {{"setup.cfg", 4, E, "InstallPath",
       "'InstallPath': unknown escape '\\P'; write a backslash as '\\\\'; setup stops on it with an assertion report"}}},
    {"bad hex escape", Replace(5, "WelcomeMsg=Caf\\xe"),
     {{"setup.cfg", 5, E, "WelcomeMsg",
       "'WelcomeMsg': '\\x' needs two hexadecimal digits; setup stops on it with an assertion report"}}},
    {"full path without a drive", Replace(4, "InstallPath=*Maker\\\\Prog"),
     {{"setup.cfg", 4, E, "InstallPath", "'InstallPath': 'Maker\\Prog' after '*' is not a full path like 'C:\\Tools\\Product'"}}},
    {"path out of Program Files", Replace(4, "InstallPath=..\\\\Windows"),
     {{"setup.cfg", 4, E, "InstallPath", "'InstallPath': folder '..\\Windows': a level made only of dots and blanks"}}},
    {"protected file not a member", Replace(7, "ProtectedFiles=prog.inf|prog.lic"),
     {{"setup.cfg", 7, E, "ProtectedFiles", "'ProtectedFiles': 'prog.inf' names no member of setup.fil or custom.fil (did you mean 'prog.ini'?)"}}},
    {"protected folder", Replace(7, "ProtectedFiles=prog.ini|help"),
     {{"setup.cfg", 7, E, "ProtectedFiles", "'ProtectedFiles': 'help' is a folder; setup compares whole member names, so name the files in it"}}},
    {"ask-overwrite not a member", Replace(8, "AskOverwrite=help\\\\indx.htm;Your help page"),
     {{"setup.cfg", 8, E, "AskOverwrite", "'AskOverwrite': 'help\\indx.htm' names no member of setup.fil or custom.fil (did you mean 'help/index.htm'?)"}}},
    {"copy of a file not shipped", Replace(9, "CopyToDest=setup.exe|setupenglish.dll|setupgerman.dll|setupfrench.dll|setuphungarian.dll|setupdutch.dll"),
     {{"setup.cfg", 9, E, "CopyToDest", "'CopyToDest': 'setupdutch.dll' is not a file of the distribution folder"}}},
    {"uninstaller not copied", Replace(9, "CopyToDest=setup.exe|setupenglish.dll|setupgerman.dll|setupfrench.dll"),
     {{"setup.cfg", 9, W, "CopyToDest", "'CopyToDest' does not copy setuphungarian.dll: the registered uninstall command will not run"}}},
    {"uninstall icon not installed", Replace(10, "UninstallIcon=prg.exe"),
     {{"setup.cfg", 10, E, "UninstallIcon", "'UninstallIcon': file 'prg.exe' names no member of setup.fil or custom.fil and no CopyToDest file (did you mean 'prog.exe'?)"}}},
    {"mail without server", Replace(11, "UninstallEmail=me@maker.example"),
     {{"setup.cfg", 11, W, "UninstallEmail", "'UninstallEmail': no ';' between address and mail server: setup records no feedback address"}}},
    {"shortcut target not installed", Replace(13, "StartmenuOpts=Prog;*prog.ex;;prog.exe:0"),
     {{"setup.cfg", 13, E, "StartmenuOpts", "'StartmenuOpts': target 'prog.ex' of shortcut 'Prog' names no member or file (did you mean 'prog.exe'?)"}}},
    {"shortcut with five fields", Replace(13, "StartmenuOpts=Prog;*prog.exe;;prog.exe:0;x"),
     {{"setup.cfg", 13, E, "StartmenuOpts", "'StartmenuOpts': shortcut 'Prog;*prog.exe;;prog.exe:0;x' has 5 fields; at most four: name;target;arguments;icon"}}},
    {"shortcut icon index", Replace(13, "StartmenuOpts=Prog;*prog.exe;;prog.exe:one"),
     {{"setup.cfg", 13, E, "StartmenuOpts", "'StartmenuOpts': icon 'prog.exe:one' of shortcut 'Prog': the index after ':' is not a number"}}},
    {"shortcut name not a file name", Replace(13, "StartmenuOpts=Prog: the editor;*prog.exe"),
     {{"setup.cfg", 13, E, "StartmenuOpts", "'StartmenuOpts': shortcut name 'Prog: the editor' is not a file name"}}},
    {"two main programs", Replace(13, "StartmenuOpts=Prog;*prog.exe|Read Me;*readme.txt"),
     {{"setup.cfg", 13, W, "StartmenuOpts", "'StartmenuOpts': more than one target marked '*' as the main program; the desktop icon goes to the last"}}},
    {"desktop icon without a main program", Replace(13, "StartmenuOpts=Prog;prog.exe;;prog.exe:0|Read Me;readme.txt"),
     {{"setup.cfg", 14, W, "DesktopIcon", "'DesktopIcon': no StartmenuOpts target is marked '*', so no desktop icon is offered"}}},
    {"program group not a folder name", Replace(12, "StartmenuName=Prog: 1.2"),
     {{"setup.cfg", 12, E, "StartmenuName", "'StartmenuName': program group 'Prog: 1.2': a control character or one of < > : \" | ? *"}}},
    {"program group elsewhere", Replace(12, "StartmenuName=C:\\\\Prog"),
     {{"setup.cfg", 12, E, "StartmenuName", "'StartmenuName': program group 'C:\\Prog' is not relative: it must lie below the Start menu's programs"}}},
    {"delete outside the destination", Replace(15, "DeleteAfterExtract=C:\\\\temp\\\\x.tmp"),
     {{"setup.cfg", 15, E, "DeleteAfterExtract", "'DeleteAfterExtract': file 'C:\\temp\\x.tmp' is not relative: it must lie below the destination folder"}}},
    {"advertising file missing", Replace(6, "Advertise=advert.txt"),
     {{"setup.cfg", 6, E, "Advertise", "'Advertise': 'advert.txt' is not in the source folder; setup would pass over the advertising page"}}},
    {"advertised address", ReplaceAdvert(1, "Url=www.maker.example"),
     {{"advert.cfg", 1, E, "Url", "'Url': 'www.maker.example' is not a web address (http:// or https://)"}}},
    {"advertising file's unknown key", ReplaceAdvert(3, "Teaser3=Try more"),
     {{"advert.cfg", 3, E, "Teaser3", "unknown key 'Teaser3' (did you mean 'Teaser1'?)"}}},
    {"comment line", Append("# the product's description"),
     {{"setup.cfg", 18, E, "", "not a key=value line (there are no comments); setup stops on it with an assertion report"}}},
    {"key given twice", Append("appname=Other"),
     {{"setup.cfg", 18, W, "appname", "'appname': given again; setup reads the first, on line 1"}}},
    {"no language suffix", Append("WelcomeMsg.DE=Hallo"),
     {{"setup.cfg", 18, E, "WelcomeMsg.DE", "'WelcomeMsg.DE': never read: '.DE' is no language suffix (.ENG, .GER, .FRE, .HUN)"}}},
    {"first line only", Replace(5, "WelcomeMsg=Welcome\\nto Prog."),
     {{"setup.cfg", 5, W, "WelcomeMsg", "'WelcomeMsg': setup shows the first line only"}}},
    {"licence text missing", OnFolder([](const fs::path& src) { fs::remove(src / "LIZENZ.TXT"); }),
     {{"LIZENZ.TXT", 0, W, "", "missing: german users are shown setup's built-in licence agreement"}}},
    {"member Windows would rename", OnFolder([](const fs::path& src) { Write(src / "setup" / "nul.txt", "x"); }),
     {{"setup/nul.txt", 0, E, "", "Windows would not write this name as it is (a device name); setup refuses the archive"}}},
    {"folder and archive", OnFolder([](const fs::path& src) { Write(src / "custom.fil", "x"); }),
     {{"custom.fil", 0, E, "", "both a folder and an archive for custom.fil; keep one"}}},
    {"hook library not a library", OnFolder([](const fs::path& src) { Write(src / "SETUPHOOK.DLL", "not a library"); }),
     {{"SETUPHOOK.DLL", 0, E, "", "not a Windows program or library (no MZ header); setup cannot load it"}}},
    {"byte order mark", Replace(1, "\xEF\xBB\xBF" "AppName=Prog"),
     {{"setup.cfg", 1, E, "", "begins with a UTF-8 byte order mark, which setup reads as part of the first key; save it as ANSI text"}}},
    {"saved as UTF-16",
     [](std::vector<std::string>& cfg, std::vector<std::string>&, const fs::path& src) {
       // A UTF-16 little-endian byte order mark, FF FE, followed by every character as its byte
       // and a zero byte. This holds as UTF-16 only for ASCII, which all the clean lines are: "A"
       // becomes 'A', '\0'.
       std::string wide = "\xFF\xFE";
       // Lines end in "\r\n", each character of which is widened the same way.
       for (const std::string& line : cfg)
         for (char c : line + "\r\n") wide += std::string{c, '\0'};
       // Write's binary mode keeps the zero bytes and the CR LF pairs exactly as built.
       Write(src / "setup.cfg", wide);
       cfg.clear();  // written here, not by the fixture
     },
     {{"setup.cfg", 0, E, "", "saved as UTF-16 (Unicode), which setup cannot read; save it as ANSI text"}}},
    {"NUL byte", Replace(5, std::string("WelcomeMsg=Welcome\0to Prog.", 27)),
     {{"setup.cfg", 5, E, "", "a NUL byte; setup reads the line only up to it"}}},
    {"UTF-8 text", Replace(17, "WelcomeMsg.GER=Willkommen f\xC3\xBC" "r Prog."),
     {{"setup.cfg", 17, W, "WelcomeMsg.GER", "'WelcomeMsg.GER': UTF-8 text, which setup shows as ANSI (Windows-1252): save the file as ANSI, or write such letters as '\\xHH'"}}},
    {"two files one name for Windows", OnFolder([](const fs::path& src) { Write(src / "license.txt", "x"); }),
     {{"license.txt", 0, E, "", "the same name as 'LICENSE.TXT' for Windows; keep one"}}},
    {"link to a folder", OnFolder([](const fs::path& src) { fs::create_directory_symlink(src / "setup" / "help", src / "setup" / "manual"); }),
     {{"setup", 0, E, "", "{src}/setup/manual is a link to a folder; give the folder itself"}}},
    {"no product files", OnFolder([](const fs::path& src) { fs::remove_all(src / "setup"); }),
     {{"setup", 0, E, "", "missing: a folder setup/ or an archive setup.fil holds the product's files"}}},
};

TEST_F(SourceFolder, EachFaultGivesExactlyItsFindings) {
  // Clean copies kept for restoring the lines after each fault.
  const std::vector<std::string> cleanCfg = cfg_, cleanAdvert = advert_;
  for (const FAULT& fault : kFaults) {
    SCOPED_TRACE(fault.What);
    // Every fault starts from a freshly built folder, so a file deleted or added by one fault, or
    // a link it created, cannot change the findings of the next. The fixture's own TearDown still
    // removes the last root when the test ends.
    TearDown();
    SetUp();
    // The fault is applied before Make writes setup.cfg and advert.cfg, so a line change reaches
    // the files and a folder change is seen by the check.
    fault.Make(cfg_, advert_, src_);
    DIAGNOSTICS d;
    DISTRIBUTION dist;
    int status = Make(&d, &dist);
    std::vector<DIAGNOSTIC> expected = fault.Expected;
    bool anyError = false;
    for (DIAGNOSTIC& e : expected) {
      // The relative name is resolved against the current src_, which changes with every SetUp,
      // using '/' separators: "setup/nul.txt" becomes "<root>/src/setup/nul.txt".
      e.File = (src_ / e.File).generic_string();
      // The placeholder takes src_.string(), in native form, not generic_string, which matches how
      // the link finding is expected to spell the path.
      if (e.Message.compare(0, 5, "{src}") == 0) e.Message.replace(0, 5, src_.string());
      // Warnings alone still build, so the status expected is kExitSourceErrors only when at least
      // one expected finding is an error.
      anyError = anyError || e.Severity == E;
    }
    // Describe is compared rather than the vectors, so a mismatch prints every finding of both
    // sides.
    EXPECT_EQ(Describe(d.All()), Describe(expected));
    EXPECT_EQ(status, anyError ? kExitSourceErrors : kExitBuilt);
    cfg_ = cleanCfg;
    advert_ = cleanAdvert;
  }
}

TEST_F(SourceFolder, StrictStopsOnWarnings) {
  cfg_[2] = "IniKey=";
  OPTIONS strict = Options();
  strict.Strict = true;
  DIAGNOSTICS d;
  DISTRIBUTION dist;
  // With Strict set, that single warning is enough to stop the build.
  EXPECT_EQ(Make(&d, &dist, &strict), kExitSourceErrors);
  ASSERT_EQ(d.All().size(), 1u);
  // The finding keeps its count of one but is reported as an error, printed here in the
  // "file:line: error: text" form.
  EXPECT_EQ(DIAGNOSTICS::Format(d.All()[0], true),
            (src_ / "setup.cfg").generic_string() + ":3: error: empty key 'IniKey': no uninstall record is written: the product cannot be removed");
}

TEST_F(SourceFolder, FewerLanguagesShipFewerLibrariesAndCopyToDestMustFollow) {
  OPTIONS english = Options();
  english.Languages = {"english"};
  DIAGNOSTICS d;
  DISTRIBUTION dist;
  EXPECT_EQ(Make(&d, &dist, &english), kExitSourceErrors);
  EXPECT_EQ(Describe(d.All()),
            Describe({{(src_ / "setup.cfg").generic_string(), 9, E, "CopyToDest",
                       "'CopyToDest': 'setupgerman.dll' is not a file of the distribution folder (german is not among --languages)"},
                      {(src_ / "setup.cfg").generic_string(), 9, E, "CopyToDest",
                       "'CopyToDest': 'setupfrench.dll' is not a file of the distribution folder (french is not among --languages)"},
                      {(src_ / "setup.cfg").generic_string(), 9, E, "CopyToDest",
                       "'CopyToDest': 'setuphungarian.dll' is not a file of the distribution folder (hungarian is not among --languages)"},
                      {(src_ / "setup.cfg").generic_string(), 17, W, "WelcomeMsg.GER",
                       "'WelcomeMsg.GER': never read: no german library is shipped"}}));
  cfg_[8] = "CopyToDest=setup.exe|setupenglish.dll";
  cfg_.pop_back();
  DIAGNOSTICS again;
  ASSERT_EQ(Make(&again, &dist, &english), kExitBuilt) << Describe(again.All());
  // Find returns nullptr for a name the distribution does not hold, as the german library shows.
  EXPECT_TRUE(dist.Find("setupenglish.dll") != nullptr);
  EXPECT_TRUE(dist.Find("setupgerman.dll") == nullptr);
}

TEST_F(SourceFolder, AReadyArchiveIsTakenAsItIsAndItsMembersResolve) {
  DIAGNOSTICS d;
  DISTRIBUTION dist;
  ASSERT_EQ(Make(&d, &dist), kExitBuilt);
  std::string error;
  // The built setup.fil is written out so it can serve as a ready archive in the next step.
  ASSERT_TRUE(WriteDistributionFolder(dist, root_ / "first", &error)) << error;
  // The folder is removed first, because a setup/ folder next to setup.fil is itself an error (see
  // the folder-and-archive fault).
  fs::remove_all(src_ / "setup");
  fs::copy_file(root_ / "first" / "setup.fil", src_ / "setup.fil");
  DIAGNOSTICS again;
  ASSERT_EQ(Make(&again, &dist), kExitBuilt) << Describe(again.All());
  EXPECT_TRUE(again.All().empty()) << Describe(again.All());
  ASSERT_NE(dist.Find("setup.fil"), nullptr);
  // The archive is shipped from the source file itself rather than rebuilt: the distribution
  // entry's From is the source path.
  EXPECT_EQ(dist.Find("setup.fil")->From, src_ / "setup.fil");

  // Same name, but the content is not an archive, so the check must open it and fail.
  Write(src_ / "setup.fil", "not an archive");
  DIAGNOSTICS broken;
  EXPECT_EQ(Make(&broken, &dist), kExitSourceErrors);
  ASSERT_FALSE(broken.All().empty());
  // Only the first finding is checked, and it must name the broken archive.
  EXPECT_EQ(broken.All()[0].File, (src_ / "setup.fil").generic_string());
}

TEST_F(SourceFolder, OutputMustBeNewOrEmptyAndIsNeverLeftHalfWritten) {
  DIAGNOSTICS d;
  DISTRIBUTION dist;
  ASSERT_EQ(Make(&d, &dist), kExitBuilt);
  std::string error;
  Write(root_ / "full" / "old.txt", "an earlier build's file");
  // A folder holding any file is refused, and its file is left in place.
  EXPECT_FALSE(WriteDistributionFolder(dist, root_ / "full", &error));
  EXPECT_NE(error.find("is not empty"), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(root_ / "full" / "old.txt"));

  fs::create_directories(root_ / "empty");
  // A folder that exists but is empty is accepted like a new one.
  EXPECT_TRUE(WriteDistributionFolder(dist, root_ / "empty", &error)) << error;
  EXPECT_TRUE(fs::exists(root_ / "empty" / "setup.fil"));

  // A file that cannot be read: nothing under the name, no staging folder left.
  DISTFILE gone;
  gone.Name = "gone.txt";
  gone.From = root_ / "no-such-file";
  // Appended after the real files, so the copying fails only once the others have been written
  // into the staging area.
  dist.Files.push_back(gone);
  EXPECT_FALSE(WriteDistributionFolder(dist, root_ / "cut", &error));
  // A failed write leaves no output folder at all.
  EXPECT_FALSE(fs::exists(root_ / "cut"));
  // No entry whose name contains ".cut" may be left in root_ either.
  for (const auto& e : fs::directory_iterator(root_))
    EXPECT_EQ(e.path().filename().string().find(".cut"), std::string::npos) << e.path();
}

// Every key the program reads through SetupCfg (and the advertising page
// from its file) is in setupbuild's table, and every key of the table is
// read. The forms of reading a key: SetupCfg.Value, CfgValue, CfgNumber
// anywhere in the program, and in setup/ also cfg.Value and Text(cfg, ...)
// (the uninstall record) and advert.Value; a new form belongs here.
std::set<std::string> KeysRead(const std::vector<const char*>& folders, const std::regex& form) {
  std::set<std::string> keys;
  // HALVIX_SOURCE is the root of the program's own source tree; both callers assert that it is set
  // before scanning.
  const fs::path source(std::getenv("HALVIX_SOURCE"));
  for (const char* folder : folders) {
    // A folder that does not exist is skipped without a failure.
    if (!fs::exists(source / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(source / folder)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      // Group 1 of each match is the key name, and the set drops repeats. The whole file is
      // searched as one string, so a call broken over several lines still matches where only \s
      // stands between its parts.
      for (std::sregex_iterator it(s.begin(), s.end(), form), end; it != end; ++it) keys.insert((*it)[1]);
    }
  }
  return keys;
}

std::set<std::string> TableKeys(const KEYTABLE& table) {
  std::set<std::string> keys;
  // Only the first Count entries of Keys are read.
  for (int i = 0; i < table.Count; ++i) keys.insert(table.Keys[i].Name);
  return keys;
}

TEST(SetupbuildKeys, TheTableHoldsExactlyTheKeysTheProgramReads) {
  ASSERT_NE(std::getenv("HALVIX_SOURCE"), nullptr);
  // In setup/ all five forms count. The optional "\(?" lets both CfgValue("AppName") and Text(cfg,
  // "IniKey"), whose parenthesis comes before "cfg,", match. Because \w+ must be followed directly
  // by the closing quote, a literal containing '.', such as a language-suffixed key, does not
  // match.
  std::set<std::string> setupCfg =
      KeysRead({"setup"}, std::regex(R"((?:SetupCfg\.Value|CfgValue|CfgNumber|cfg\.Value|Text\(cfg,)\s*\(?\s*"(\w+)\")"));
  // Outside setup/, only the three SetupCfg forms count, and they need an opening parenthesis.
  for (const std::string& key : KeysRead({"entry", "foundation", "osys", "ui", "unzip", "net", "order"},
                                         std::regex(R"((?:SetupCfg\.Value|CfgValue|CfgNumber)\s*\(\s*"(\w+)\")")))
    setupCfg.insert(key);
  // A floor on the number found, so that a scan that matches too few keys fails here, not only in
  // the comparison below.
  EXPECT_GE(setupCfg.size(), 20u);
  EXPECT_EQ(TableKeys(kSetupCfgKeys), setupCfg);
  // Advertising keys are read only in setup/, through advert.Value.
  EXPECT_EQ(TableKeys(kAdvertKeys), KeysRead({"setup"}, std::regex(R"(advert\.Value\(\s*"(\w+)\")")));
}

TEST(SetupbuildKeys, LanguageSuffixesAreThoseOfTheLanguageLibraries) {
  ASSERT_NE(std::getenv("HALVIX_SOURCE"), nullptr);
  // kLanguageNames and kLanguageSuffixes are indexed in step; four entries are checked.
  for (int i = 0; i < 4; ++i) {
    // A missing file gives empty text, so the search below fails with the language's name.
    std::ifstream in(fs::path(std::getenv("HALVIX_SOURCE")) / "resources" / kLanguageNames[i] / "strings.rc");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    // Finds the quoted text of the string entry numbered 2980 in that language's resources; that
    // text must equal the suffix setupbuild accepts for the language.
    ASSERT_TRUE(std::regex_search(s, m, std::regex(R"(2980,\s*"([^"]*)\")"))) << kLanguageNames[i];
    EXPECT_EQ(m[1].str(), kLanguageSuffixes[i]) << kLanguageNames[i];
  }
}

}  // namespace

namespace {

struct COMMANDLINE {
  // The arguments that follow the program name.
  std::vector<std::string> Args;
  const char* Message;  // "" when the line is right
};

TEST(SetupbuildOptions, WrongCommandLinesSayWhatIsWrong) {
  // Each command line with the message ParseOptions must give. The empty lines must parse,
  // including "German,french" with its capital and --timestamp given together with --sign.
  const COMMANDLINE lines[] = {
      {{"src", "out"}, ""},
      {{"--strict", "--languages", "German,french", "src", "out"}, ""},
      {{"src"}, "SOURCE and OUTPUT are needed"},
      {{"src", "out", "more"}, "more than SOURCE and OUTPUT given"},
      {{"--languages", "dutch", "src", "out"}, "unknown language 'dutch' (english, german, french, hungarian)"},
      {{"src", "out", "--languages"}, "option --languages needs a value"},
      {{"--sign", "cert.pem", "key.pem", "--timestamp", "http://ts.example", "src", "out"}, ""},
      {{"src", "out", "--sign", "cert.pem"}, "option --sign needs 2 values"},
      {{"--timestamp", "http://ts.example", "src", "out"}, "--timestamp needs --sign"},
      {{"--destination", "x", "src", "out"}, "unknown option --destination"},
  };
  for (const COMMANDLINE& line : lines) {
    // argv[0] is the program's name, as a real command line would have it.
    std::vector<std::string> args{"setupbuild"};
    args.insert(args.end(), line.Args.begin(), line.Args.end());
    std::vector<char*> argv;
    // The pointers lead into args' own strings, so args must stay unchanged until the parse is
    // done.
    for (std::string& a : args) argv.push_back(a.data());
    OPTIONS options;
    std::string message;
    bool parsed = ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &message);
    // On success the expected message is "", so a line that should fail but parses reports an
    // empty message; the first argument labels the failure.
    EXPECT_EQ(parsed ? "" : message, line.Message) << args[1];
  }
  std::vector<std::string> args{"setupbuild", "--languages", "French,german,french", "src", "out"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  OPTIONS options;
  std::string message;
  ASSERT_TRUE(ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &message));
  // The names come back lowercased, the repeated french only once, english present though not
  // given, and in alphabetical order rather than the order given.
  EXPECT_EQ(options.Languages, (std::vector<std::string>{"english", "french", "german"}));
  EXPECT_EQ(options.Source, fs::path("src"));
  EXPECT_EQ(options.Output, fs::path("out"));
}

}  // namespace
