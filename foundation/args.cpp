/*
 * Keeps the program's argument table and answers every switch lookup over it. The table is filled
 * in order and ends at its first null entry, which every loop here stops at; AddArgument never
 * fills the last slot, so that end always exists. TestArg compares the whole entry after its "/"
 * or "-", so an entry with a value never matches it, while TestArgValue and GetArgValue go through
 * FindMatch, which counts the entries NamesSwitch accepts. SplitCommandLine is independent of the
 * table and only cuts a writable line into pointers.
 */
#include "foundation/args.h"

#include <cstring>

#include "foundation/log.h"

STRING ArgumentTable[ARGUMENT_TABLE_SIZE];
STRING StartDirectory;

namespace {

bool IsSwitch(const STRING& entry) {
  return entry.Buffer != nullptr && (entry.Buffer[0] == '/' || entry.Buffer[0] == '-');
}

// Whether the entry is a switch named name (case-insensitive, the whole
// name): the name is followed by the entry's end or by ":" or "=" and a
// value, so "/DIRECTORY=x" is not "/DIR=" and "/REMOVEALL" is not "-remove".
bool NamesSwitch(const STRING& entry, const char* name, int length) {
  // Too short to hold the name: "/DIR" (StrLen 4) cannot name "DIRECTORY" (length 9). For "/DIR=x"
  // and "DIR", 6 - 1 >= 3 passes and Mid(1, 3) is "DIR".
  if (!IsSwitch(entry) || entry.StrLen - 1 < length) return false;
  STRING head = entry.Mid(1, length);
  if (StrICmp(head.Buffer, name) != 0) return false;
  // The length test above keeps 1 + length within the text; at worst this reads the terminating
  // zero.
  char next = entry.Buffer[1 + length];
  return next == 0 || next == ':' || next == '=';
}

// Position in ArgumentTable of match number index of name, or -1.
int FindMatch(const char* name, int index) {
  const int length = static_cast<int>(std::strlen(name));
  int seen = 0;
  for (int i = 0; i < ARGUMENT_TABLE_SIZE && ArgumentTable[i].Buffer != nullptr; ++i) {
    // The post-increment counts every accepted entry, so index 0 is the first match, 1 the second,
    // and so on.
    if (NamesSwitch(ArgumentTable[i], name, length) && seen++ == index) return i;
  }
  return -1;
}

}  // namespace

bool TestArg(const char* name) {
  bool found = false;
  for (int i = 0; i < ARGUMENT_TABLE_SIZE && ArgumentTable[i].Buffer != nullptr && !found; ++i) {
    // An exact comparison: "/LANG:GER" is not TestArg("LANG"), and "-remove" is TestArg("REMOVE").
    found = IsSwitch(ArgumentTable[i]) && StrICmp(ArgumentTable[i].Buffer + 1, name) == 0;
  }
  LogPrintf("TestArg(\"%s\") returned %d\n", name, found ? 1 : 0);
  return found;
}

bool TestArgValue(const char* name, int index) {
  bool found = FindMatch(name, index) >= 0;
  LogPrintf("TestArgValue(\"%s\", %d) returned %d\n", name, index, found ? 1 : 0);
  return found;
}

STRING GetArgValue(const char* name, int index) {
  STRING value;
  int at = FindMatch(name, index);
  if (at >= 0) {
    const STRING& entry = ArgumentTable[at];
    // rest is where ":" or "=" must stand. For "/LANG:GER", rest is 5 < 9 and Mid(6) gives "GER";
    // for a bare "/LANG", rest equals StrLen.
    const int rest = 1 + static_cast<int>(std::strlen(name));
    if (rest < entry.StrLen) {
      value = entry.Mid(rest + 1);  // after the ":" or "="
    } else if (entry.Buffer[0] == '/') {
      value = STRING("");
    } else if (at + 1 < ARGUMENT_TABLE_SIZE) {
      value = ArgumentTable[at + 1];  // null when the switch is the last entry
    }
  }
  LogPrintf("GetArgValue(\"%s\", %d) returned %s\n", name, index,
            value.Buffer != nullptr ? value.Buffer : "<NULL>");
  return value;
}

void ClearArguments() {
  for (STRING& entry : ArgumentTable) entry.Free();
}

int ArgumentCount() {
  int n = 0;
  while (n < ARGUMENT_TABLE_SIZE && ArgumentTable[n].Buffer != nullptr) ++n;
  return n;
}

bool AddArgument(const char* text) {
  int n = ArgumentCount();
  // Stopping at ARGUMENT_MAX leaves slot 127 null, which ends every scan of the table.
  if (n >= ARGUMENT_MAX) {
    LogPrintf("AddArgument: table full, \"%s\" dropped\n", text);
    return false;
  }
  ArgumentTable[n] = STRING(text);
  // An entry with a null buffer would end the table for every lookup, so the empty text is stored
  // in its place.
  if (ArgumentTable[n].Buffer == nullptr) ArgumentTable[n] = STRING("");
  return true;
}

// Example: "  a \"b c\" d  " is trimmed to "a \"b c\" d"; the loop stores "a" and then "b c"; no
// blank follows "d", so the loop breaks and the last step stores "d".
int SplitCommandLine(char* line, char** argv, int max) {
  char* p = line;
  while (*p == ' ') ++p;
  char* end = p + std::strlen(p);
  while (end > p && end[-1] == ' ') *--end = 0;

  int n = 0;
  while (n < max) {
    char stop = ' ';
    if (*p == '"') {
      ++p;
      stop = '"';
    }
    char* cut = std::strchr(p, stop);
    // No closing character is left: the final argument, or an unclosed quoted one, is stored by
    // the last step.
    if (cut == nullptr) break;
    *cut = 0;
    argv[n++] = p;
    p = cut + 1;
    while (*p == ' ') ++p;
  }
  // The test *p != 0 keeps an empty remainder out of argv, and the test n < max keeps the count
  // within max.
  if (n < max && *p != 0) argv[n++] = p;
  return n;
}
