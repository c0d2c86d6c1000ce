/*
 * Wraps one SESSION per archive for the installer. The constructor opens the archive once, checks
 * every member name with CheckMemberNames, and keeps the resulting status. First and Next copy
 * names and sizes out of the member table. Extract finds a member by its literal name and makes
 * the destination's leading folders only when the directory changes. It then consults the
 * ProtectedFiles and AskOverwrite lists, which matter only when the target file already exists,
 * then the optional before-write hook, and finally runs the session's one-member extraction.
 * UnzipLongestName and UnzipInstallStatus each use a short-lived session of their own.
 */
#include "unzip/unzipper.h"

#include <cstring>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "unzip/messages.h"
#include "unzip/separators.h"
#include "unzip/windowsnames.h"

namespace {

#ifdef _WIN32
// The separator TargetPath inserts between directory and member, so built paths use the platform's
// own separator.
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

void BackslashesToSlashes(STRING& s) {
  if (s.Buffer != nullptr) UNZIP::FoldSeparators(s.Buffer);
}

// Creates every missing level of `directory` but the last (the engine makes
// that one).
void MakeLeadingLevels(const char* directory) {
  // An existing directory needs nothing. Otherwise only the levels before the last separator are
  // made: "C:/a/b/c" makes "C:/a/b" and leaves "c" to the engine. A path with no separator, or
  // only a leading one, makes nothing.
  if (OSYS::File::IsDirectory(directory)) return;
  STRING path(directory);
  int last = -1;
  for (int i = 0; i < path.StrLen; ++i)
    if (path.Buffer[i] == '\\' || path.Buffer[i] == '/') last = i;
  if (last > 0) OSYS::MakePath(path.Left(last).Buffer);
}

// "directory" + separator (unless it ends in one) + "member".
STRING TargetPath(const char* directory, const char* member) {
  STRING target(directory);
  // An empty directory still gets a separator, so ("", "x.txt") gives "/x.txt" (or "\x.txt" on
  // Windows). A directory already ending in either separator is used as it is.
  if (target.StrLen == 0 || (target.Buffer[target.StrLen - 1] != '\\' && target.Buffer[target.StrLen - 1] != '/')) {
    char separator[2] = {kPathSeparator, '\0'};
    target.Append(separator);
  }
  target.Append(member);
  return target;
}

// The question text: the format with its one "%s" replaced by `text`, "%%"
// read as "%"; any other "%" stays as it is, so a damaged language string
// cannot make the formatting read arguments that are not there.
STRING QuestionText(const STRING& format, const char* text) {
  // Example: format "Overwrite %s? 100%%" with text "a.dll" gives "Overwrite a.dll? 100%". A
  // second "%s" is copied literally.
  STRING out("");
  bool substituted = false;
  for (int i = 0; format.Buffer != nullptr && i < format.StrLen; ++i) {
    char c = format.Buffer[i];
    if (c == '%' && i + 1 < format.StrLen) {
      char next = format.Buffer[i + 1];
      if (next == '%') {
        out.Append("%");
        ++i;
        continue;
      }
      if (next == 's' && !substituted) {
        out.Append(text);
        substituted = true;
        ++i;
        continue;
      }
    }
    // Also copies a lone "%" that ends the format, since no lookahead is possible there.
    out.Append(&c, 1);
  }
  return out;
}

// 0 when every member would be written under exactly its own name, else 3
// (the archive is damaged), with a message naming the member.
int NamesStatus(const UNZIP::MEMBERTABLE& members, const char* archive) {
  // Reports only the first fault CheckMemberNames finds. Member numbers in messages are 1-based.
  // An empty table has no name to show, which is why the guard against Count() of 0 exists.
  UNZIP::NAMECHECK check = UNZIP::CheckMemberNames(members);
  if (check.fault == UNZIP::NAMEFAULT::kNone) return 0;
  const char* name = members.Count() > 0 ? members.Name(check.member) : "";
  const char* fault = UNZIP::NameFaultText(check.fault);
  // Only the two-member faults carry a valid second index, so only they name the other member.
  if (check.fault == UNZIP::NAMEFAULT::kSameName || check.fault == UNZIP::NAMEFAULT::kFileAndFolder) {
    UNZIP::Say(UNZIP::kStderr, "error [%s]:  member #%u \"%s\" meets member #%u \"%s\":  %s\n", archive,
               static_cast<unsigned>(check.member + 1), name, static_cast<unsigned>(check.other + 1),
               members.Name(check.other), fault);
  } else {
    UNZIP::Say(UNZIP::kStderr, "error [%s]:  member #%u \"%s\":  %s\n", archive,
               static_cast<unsigned>(check.member + 1), name, fault);
  }
  LogPrintf("UNZIPPER: %s refused: member #%u '%s': %s\n", archive, static_cast<unsigned>(check.member + 1), name,
            fault);
  return 3;
}

}  // namespace

// Default hooks: language strings, a question box, and no before-write call. Tests or the
// installer replace them.
UNZIPPERTEXT UnzipperText = UnzipperLanguageText;
UNZIPPERQUESTION UnzipperQuestion = UnzipperQuestionBox;
UNZIPPERBEFOREWRITE UnzipperBeforeWrite = nullptr;

std::size_t UnzipLongestName(const char* archive) {
  UNZIP::SESSION session;
  // Any listing status other than 0 gives 0, even though the table may hold the members read
  // before the fault. Lengths are in bytes.
  if (session.Open(archive) != 0) return 0;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < session.Members().Count(); ++i) {
    std::size_t n = std::strlen(session.Members().Name(i));
    if (n > longest) longest = n;
  }
  return longest;
}

int UnzipInstallStatus(const char* archive) {
  UNZIP::SESSION session;
  int status = session.Open(archive);
  // The listing status takes precedence, and names are checked only on a clean listing.
  return status != 0 ? status : NamesStatus(session.Members(), archive);
}

UNZIPPER::UNZIPPER(const char* archive, const char* ask_overwrite, const char* protected_files)
    : AskList(ask_overwrite ? ask_overwrite : ""), ProtectList(protected_files ? protected_files : ""), Cursor(0),
      ListStatus(9), NamesRefused(false) {  // an archive name that does not fit is not found
  ArchiveName[0] = '\0';
  // The name is copied only when it fits with its terminator, so names of 128 bytes or more leave
  // ArchiveName empty.
  if (archive != nullptr && std::strlen(archive) < sizeof ArchiveName) std::strcpy(ArchiveName, archive);
  BackslashesToSlashes(AskList);
  BackslashesToSlashes(ProtectList);
  // Cleared before Open so the engine's capture tables hold only this archive's listing.
  UnzipClearCapture();
  if (ArchiveName[0] != '\0') ListStatus = Session.Open(ArchiveName);
  if (ListStatus == 0) {
    ListStatus = NamesStatus(Session.Members(), ArchiveName);
    // Only a name fault sets NamesRefused, which makes Extract refuse every member. A listing
    // fault does not set it.
    NamesRefused = ListStatus != 0;
  }
  // Raises the report whenever the listing or the name check gave a status other than 0.
  ReportAssertion(ListStatus == 0, "error==FALSE", __FILE__, __LINE__, ArchiveName, 0);
}

std::uint32_t UNZIPPER::Member(std::size_t index, char* name) const {
  const UNZIP::MEMBERTABLE& members = Session.Members();
  // An index past the end gives the empty name and 0, which is what Next returns once the cursor
  // reaches Count().
  if (index >= members.Count()) {
    name[0] = '\0';
    return 0;
  }
  std::strncpy(name, members.Name(index), kUnzipNameSize - 1);
  name[kUnzipNameMax] = '\0';
  UNZIP::FoldSeparators(name);
  return members.Header(index).uncompressed_size;
}

std::uint32_t UNZIPPER::First(char* name) {
  // Set to 1 so that the Next call after First gives member 1.
  Cursor = 1;
  return Member(0, name);
}

std::uint32_t UNZIPPER::Next(char* name) {
  std::uint32_t size = Member(Cursor, name);
  // The cursor stops at Count(), so further Next calls keep giving the empty name and 0.
  if (Cursor < Session.Members().Count()) ++Cursor;
  return size;
}

bool UnzipListNames(const STRING& list, const char* member, STRING* question) {
  // Walks "|"-separated entries until Token gives a null buffer. Example: "setup.ini;Replace
  // %s?|readme.txt" with member "SETUP.INI" is true and puts "Replace %s?" in question.
  for (int i = 0;; ++i) {
    STRING entry = list.Token(i, "|");
    if (entry.Buffer == nullptr) return false;
    STRING name = entry.Token(0, ";");
    if (name.Buffer == nullptr || UNZIP::CompareNamesAsWindows(name.Buffer, member) != 0) continue;
    if (question != nullptr) *question = entry.Token(1, ";");
    return true;
  }
}

bool UNZIPPER::ListedAndPresent(const STRING& list, const char* member, const char* directory,
                                STRING* question) const {
  // The list is checked first, so the file's existence is queried only for a listed member.
  return UnzipListNames(list, member, question) && OSYS::File::Exists(TargetPath(directory, member).Buffer);
}

int UNZIPPER::Extract(const char* member, const char* directory, int* ran) {
  if (ran) *ran = 0;
  // Refused names make every lookup -1, which is logged and returns 0 with *ran left at 0.
  long index = member != nullptr && !NamesRefused ? Session.Members().Find(member) : -1;
  if (index < 0) {
    LogPrintf("UNZIPPER: %s has no member '%s'\n", ArchiveName, member ? member : "");
    return 0;
  }
  // Leading levels are made once per change of directory. LastDirectory is cleared after a failed
  // extraction so the next call makes them again.
  if (directory != nullptr && (LastDirectory.Buffer == nullptr || std::strcmp(LastDirectory.Buffer, directory) != 0)) {
    MakeLeadingLevels(directory);
    LastDirectory = STRING(directory);
  }
  // A protected member whose target exists is skipped, and the skip counts as success (1). The
  // question is asked only for members that are not protected.
  bool extract = !ListedAndPresent(ProtectList, member, directory, nullptr);
  STRING own;
  if (extract && ListedAndPresent(AskList, member, directory, &own)) {
    // The list's own text after ";" is used as the subject when it is present, otherwise the
    // member name.
    const char* subject = own.Buffer != nullptr && own.StrLen > 0 ? own.Buffer : member;
    STRING text = QuestionText(UnzipperText(2992), subject);
    STRING caption = UnzipperText(2993);
    extract = UnzipperQuestion(text.Buffer, caption.Buffer ? caption.Buffer : "");
  }
  if (!extract) return 1;
  const std::size_t length = std::strlen(member);
  // A name ending in either separator is a folder member, and the before-write hook is skipped for
  // it.
  const bool folder = length > 0 && (member[length - 1] == '/' || member[length - 1] == '\\');
  // A refusing hook fails the member without running the engine and logs the last OS error text.
  if (UnzipperBeforeWrite != nullptr && !folder && !UnzipperBeforeWrite(TargetPath(directory, member).Buffer)) {
    LogPrintf("UNZIPPER: %s: '%s' not written: %s\n", ArchiveName, member, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
    return 0;
  }
  // Set only here, just before the engine runs, so 0 means nothing was attempted.
  if (ran) *ran = 1;
  int status = Session.Extract(static_cast<std::size_t>(index), directory);
  if (status != 0) {
    LogPrintf("UNZIPPER: %s: '%s' ended with status %d\n", ArchiveName, member, status);
    LastDirectory = STRING();  // the next try makes the levels again
  }
  return status == 0 ? 1 : 0;
}
