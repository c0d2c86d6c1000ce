// The assertion report: details and message in English or German, the
// trace, "assert.log" and the Yes/No box.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/globals.h"
#include "foundation/log.h"
#include "foundation/tracestate.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/platform.h"

namespace {

// Atomic, so a sink set on one thread is seen whole by a report raised on another.
std::atomic<AssertionSink> Sink{nullptr};
std::atomic<bool> Unattended{false};

// A report raised while reporting is traced once more at most.
thread_local int ReportDepth = 0;

// The texts are Windows-1252 bytes ("\xE4" is a-umlaut).
constexpr const char* GermanDetails =
    "    Bedingung: %s\r\n    Datei: %s Zeile %d\r\n    Code : %dL (%s)\r\n    Info : %s\r\n";
constexpr const char* EnglishDetails =
    "    Condition: %s\r\n    Location : %s line %d\r\n    Last Err.: %dL (%s)\r\n    Add. Info: %s\r\n";
constexpr const char* GermanMessage =
    "Es ist eine unerwartete Situation aufgetreten!\n\nBitte melden Sie die Umst\xE4"
    "nde des Fehlers und die folgenden\nInformationen an Korvex (siehe auch Datei assert.log):\n\n%s\n"
    "Wollen Sie jetzt versuchen mit dem Programm fortzufahren?";
constexpr const char* EnglishMessage =
    "Unexpected condition encountered!\n\nPlease contact Korvex and provide the \nfollowing information "
    "(see assert.log):\n\n%s\nDo you want to try to continue with the program?";

// Writes into buffer, cutting what does not fit.
void Compose(char* buffer, std::size_t size, const char* format, ...) HALVIX_PRINTF(3, 4);
void Compose(char* buffer, std::size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatText(buffer, size, format, arguments);
  va_end(arguments);
}

// The last part of a source file name.
const char* LocationOf(const char* file) {
  if (file == nullptr) return "<null>";
  // Keeps what follows the last "/", ":" or "\\": "C:src\\args.cpp" gives "args.cpp".
  const char* last = file;
  for (const char* p = file; *p != 0; ++p)
    if (*p == '/' || *p == ':' || *p == '\\') last = p + 1;
  return last;
}

void AppendToAssertLog(const char* details, const char* date, const char* time) {
  STRING path = Trace::InHomeDirectory("assert.log");
  OSYS::File::Handle file = OSYS::File::Open(path.Buffer, OSYS::File::Access::Append, OSYS::File::Share::Read);
  // When the file cannot be opened, nothing is written to it; the trace line and the box still
  // follow.
  if (file == nullptr) return;
  char header[512];
  Compose(header, sizeof header, "--- %s --- %s %s ---\r\n\r\n", NullGuard(AppTitle.Buffer, nullptr), date, time);
  OSYS::File::Write(file, header, static_cast<int>(std::strlen(header)));
  OSYS::File::Write(file, details, static_cast<int>(std::strlen(details)));
  OSYS::File::Write(file, "\r\n\r\n", 4);
  OSYS::File::Close(file);
}

}  // namespace

AssertionSink SetAssertionSink(AssertionSink sink) { return Sink.exchange(sink); }

void UnattendedAssertions(bool unattended) { Unattended = unattended; }

int ReportAssertion(int condition, const char* conditionText, const char* sourceFile, int line,
                    const char* info, int quiet) {
  if (condition != 0) return 1;
  // Read before any formatting or file call can change it, and restored at the end, so the caller
  // keeps its own error code.
  unsigned code = OSYS::Platform::LastError();
  // The first report raises the depth from 0 to 1, and a report nested in it raises it to 2. A
  // report raised at depth 2 returns 1 at once and is not traced.
  if (ReportDepth > 1) return 1;
  ++ReportDepth;

  STRING errorText = code != 0 ? OSYS::ErrorText(static_cast<int>(code)) : STRING("");
  const char* location = LocationOf(sourceFile);
  const char* infoText = info != nullptr ? info : "<null>";
  const char* conditionShown = conditionText != nullptr ? conditionText : "<null>";
  // Number 7 selects the German texts; every other number selects the English ones.
  bool german = LanguageNumber == 7;

  char details[512];
  // Compose cuts at the buffer size, so long conditions or info texts shorten the details to 511
  // characters rather than overrun them.
  Compose(details, sizeof details, german ? GermanDetails : EnglishDetails, conditionShown, location, line,
          static_cast<int>(code), NullGuard(errorText.Buffer, nullptr), infoText);
  char message[1024];
  Compose(message, sizeof message, german ? GermanMessage : EnglishMessage, details);

  LogPrintf("*** ASSERTION FAILED: \r\n%s\n", details);

  char date[64], time[64];
  OSYS::Platform::ShortDate(date, sizeof date);
  OSYS::Platform::TimeOfDay(time, sizeof time);
  AppendToAssertLog(details, date, time);

  char caption[512];
  Compose(caption, sizeof caption, "%s / %s", NullGuard(AppTitle.Buffer, nullptr), time);
  // /NOASSERT, a quiet report or an unattended run each suppress the box.
  bool showsBox = !Trace::SilentAssertions && quiet == 0 && !Unattended;
  ASSERTIONREPORT report{conditionShown, location, line, code, infoText, details, message, caption, showsBox};

  int result = 1;
  // A sink sees every report, but its answer only replaces the result of 1 when a box would have
  // shown.
  if (AssertionSink sink = Sink.load()) {
    int answer = sink(report);
    if (showsBox) result = answer;
  } else if (showsBox && !OSYS::Platform::AssertionBox(message, caption)) {
    OSYS::Platform::BreakIntoDebugger();
    result = 0;
  }
  --ReportDepth;
  OSYS::Platform::SetLastErrorCode(code);
  return result;
}
