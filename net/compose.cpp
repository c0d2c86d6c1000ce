// EMAIL::Compose: the Internet message of a mail, and its date.
//
// The message is 7-bit clean whatever the text holds: header words with
// bytes above 127 become RFC 2047 encoded words, and a text with such bytes
// or with lines too long for a message goes quoted-printable, labelled with
// the charset of the system's ANSI code page: the customer's words and the
// language library's texts are both in that code page. Header fields are
// folded to lines of 76 characters. A text of short ASCII
// lines (a sealed order is one) goes as it stands.
#include <cstring>

#include "net/email.h"
#include "net/mailfields.h"
#include "osys/osys.h"

namespace {

constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// RFC 5322: a message line holds at most 998 characters.
constexpr int MAIL_LINELIMIT = 998;
// RFC 2045: an encoded line holds at most 76 characters.
constexpr int QP_LINELIMIT = 76;
// RFC 2047: an encoded word holds at most 75 characters, and a header line
// holding one at most 76.
constexpr int ENCODEDWORD_LIMIT = 75;
constexpr int HEADER_LINELIMIT = 76;

struct CIVILDATE {
  std::int64_t Year;
  int Month;  // 1-12
  int Day;
};

// The proleptic Gregorian date of a day number counted from 1 January 1970.
CIVILDATE DateOfDay(std::int64_t day) {
  day += 719468;
  std::int64_t era = (day >= 0 ? day : day - 146096) / 146097;
  auto dayOfEra = static_cast<unsigned>(day - era * 146097);
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  CIVILDATE date;
  date.Day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.Month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.Year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (date.Month <= 2 ? 1 : 0);
  return date;
}

// One body line as the message carries it.
STRING BodyLine(STRING line) {
  line.Strip('R', " \t");
  line.Strip('B', "\r\n");
  line.Replace("\r", " ");
  if (line.StrLen == 1 && line.Buffer[0] == '.') line = ". ";
  line.Append("\r\n", 2);
  return line;
}

// The body lines of Body, each ended by CR LF.
STRING BodyLines(const STRING& body) {
  STRING lines("");
  const char* text = body.Buffer != nullptr ? body.Buffer : "";
  // Line i is the text between the i-th and the (i+1)-th "\n".
  for (int start = 0;;) {
    const void* end = std::memchr(text + start, '\n', static_cast<std::size_t>(body.StrLen - start));
    int stop = end != nullptr ? static_cast<int>(static_cast<const char*>(end) - text) : body.StrLen;
    lines.Append(BodyLine(body.Mid(start, stop - start)));
    if (end == nullptr) break;
    start = stop + 1;
  }
  return lines;
}

bool IsEightBit(char byte) { return static_cast<unsigned char>(byte) > 127; }

bool HasEightBit(const STRING& text) {
  for (int i = 0; i < text.StrLen; ++i)
    if (IsEightBit(text.Buffer[i])) return true;
  return false;
}

// True when a line of lines (each ended by CR LF) is longer on the wire than
// a message line may be; a leading dot counts, the transmission doubles it.
bool HasOverlongLine(const STRING& lines) {
  int length = 0;
  for (int i = 0; i < lines.StrLen; ++i) {
    if (lines.Buffer[i] == '\r' || lines.Buffer[i] == '\n') {
      length = 0;
      continue;
    }
    if (length == 0 && lines.Buffer[i] == '.') ++length;
    if (++length > MAIL_LINELIMIT) return true;
  }
  return false;
}

void AppendHex(STRING* out, char byte) {
  out->AppendFormat("=%02X", static_cast<unsigned char>(byte));
}

// RFC 2045 quoted-printable of lines (each ended by CR LF): every line ends
// in CR LF again, soft breaks keep encoded lines within 76 characters.
STRING QuotedPrintable(const STRING& lines) {
  STRING out("");
  int column = 0;
  for (int i = 0; i < lines.StrLen; ++i) {
    char c = lines.Buffer[i];
    if (c == '\r' && i + 1 < lines.StrLen && lines.Buffer[i + 1] == '\n') {
      out.Append("\r\n", 2);
      column = 0;
      ++i;
      continue;
    }
    bool atLineEnd = i + 1 >= lines.StrLen || lines.Buffer[i + 1] == '\r';
    bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !atLineEnd);
    int width = literal ? 1 : 3;
    if (column + width > QP_LINELIMIT - 1) {
      out.Append("=\r\n", 3);
      column = 0;
    }
    if (literal) {
      out.Append(&c, 1);
    } else {
      AppendHex(&out, c);
    }
    column += width;
  }
  return out;
}

// RFC 2047 "Q" encoding of one byte of an encoded word.
STRING EncodedByte(char c) {
  STRING piece("");
  if (c == ' ') {
    piece = "_";
  } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("!*+-/", c)) {
    piece.Make(1, &c);
  } else {
    AppendHex(&piece, c);
  }
  return piece;
}

// How many bytes of text (remaining bytes long) make its first character
// in charset: an encoded word must not end inside a character (RFC 2047).
// Double-byte code pages lead with 0x81-0xFE (Shift JIS: 0x81-0x9F and
// 0xE0-0xFC); UTF-8 by the lead byte's high bits.
int CharacterLength(const char* charset, const char* text, int remaining) {
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = 1;
  if (std::strcmp(charset, "utf-8") == 0) {
    length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  } else if (std::strcmp(charset, "shift_jis") == 0) {
    length = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
  } else if (std::strcmp(charset, "gbk") == 0 || std::strcmp(charset, "big5") == 0 ||
             std::strcmp(charset, "ks_c_5601-1987") == 0) {
    length = lead >= 0x81 && lead <= 0xFE ? 2 : 1;
  }
  return length < remaining ? length : remaining;
}

// One header field, folded (RFC 5322) so that no line is longer than 76
// characters where that can be done between words. The words of the value
// from the first to the last that holds a byte above 127 become encoded
// words (RFC 2047, "Q" encoding, in charset), each at most 75 characters and
// each sized to the room left on its line; the words around them stay as
// they are. A fold goes where a blank stood, so unfolding gives the value.
class HEADERFIELD {
 public:
  HEADERFIELD(const char* name, const char* charset) : Field(STRING(name) || ":"), Charset(charset) {
    Column = Field.StrLen;
  }

  STRING Of(const STRING& value) {
    const char* text = value.Buffer != nullptr ? value.Buffer : "";
    int first = -1, last = -1;
    for (int i = 0; i < value.StrLen; ++i) {
      if (!IsEightBit(text[i])) continue;
      if (first < 0) first = i;
      last = i;
    }
    if (first < 0) {
      AddWords(value);
    } else {
      while (first > 0 && text[first - 1] != ' ') --first;
      while (last + 1 < value.StrLen && text[last + 1] != ' ') ++last;
      if (first > 0) AddWords(value.Left(first - 1));  // the blank before the encoded words is theirs
      AddEncoded(value.Mid(first, last - first + 1));
      if (last + 1 < value.StrLen) AddWords(value.Mid(last + 2));
    }
    return Field || "\r\n";
  }

 private:
  // The words of text, each after a blank: the blank of the value (or the
  // one after the colon) where the line may be folded.
  void AddWords(const STRING& text) {
    int start = 0;
    for (int i = 0; i <= text.StrLen; ++i) {
      if (i < text.StrLen && text.Buffer[i] != ' ') continue;
      AddAtom(text.Mid(start, i - start));
      start = i + 1;
    }
  }

  void AddAtom(const STRING& atom) {
    if (Started && Column + 1 + atom.StrLen > HEADER_LINELIMIT) Fold();
    Field.Append(" ").Append(atom);
    Column += 1 + atom.StrLen;
    Started = true;
  }

  void Fold() {
    Field.Append("\r\n", 2);
    Column = 0;
  }

  void AddEncoded(const STRING& text) {
    const STRING opening = "=?" || STRING(Charset) || "?Q?";
    const int frame = opening.StrLen + 2;
    STRING word("");
    for (int i = 0; i < text.StrLen;) {
      STRING piece("");
      for (int n = CharacterLength(Charset, text.Buffer + i, text.StrLen - i); n > 0; --n, ++i)
        piece.Append(EncodedByte(text.Buffer[i]));
      if (word.StrLen > 0 && frame + word.StrLen + piece.StrLen > Room()) {
        AddAtom(opening || word || "?=");
        word = "";
      }
      if (word.StrLen == 0 && Started && frame + piece.StrLen > Room()) Fold();
      word.Append(piece);
    }
    AddAtom(opening || word || "?=");
  }

  // The length an encoded word may have after a blank on the current line.
  int Room() const {
    int room = HEADER_LINELIMIT - Column - 1;
    return room < ENCODEDWORD_LIMIT ? room : ENCODEDWORD_LIMIT;
  }

  STRING Field;
  const char* Charset;
  int Column;
  bool Started = false;
};

STRING HeaderField(const char* name, const STRING& value, const char* charset) {
  return HEADERFIELD(name, charset).Of(OnOneLine(value));
}

// A new identifier of a message: its time, a random part and our domain.
STRING MessageId(std::int64_t secondsSince1970) {
  unsigned char nonce[8];
  if (!OSYS::RandomBytes(nonce, sizeof nonce)) std::memset(nonce, 0, sizeof nonce);
  STRING id;
  id.Format("<%lld.", static_cast<long long>(secondsSince1970));
  for (unsigned char byte : nonce) id.AppendFormat("%02x", byte);
  id.AppendFormat("@%s>", MAIL_DOMAIN);
  return id;
}

}  // namespace

STRING OnOneLine(const STRING& value) {
  STRING line(value);
  for (int i = 0; i < line.StrLen; ++i)
    if (line.Buffer[i] == '\r' || line.Buffer[i] == '\n') line.Buffer[i] = ' ';
  return line;
}

STRING MailDate(std::int64_t secondsSince1970) {
  std::int64_t day = secondsSince1970 >= 0 ? secondsSince1970 / 86400 : -((-secondsSince1970 + 86399) / 86400);
  auto secondOfDay = static_cast<int>(secondsSince1970 - day * 86400);
  CIVILDATE date = DateOfDay(day);
  // 1 January 1970 was a Thursday.
  auto weekday = static_cast<int>(((day % 7) + 7 + 4) % 7);
  STRING text;
  text.Format("%s, %02d %s %04lld %02d:%02d:%02d +0000", DayNames[weekday], date.Day, MonthNames[date.Month - 1],
              static_cast<long long>(date.Year), secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
  return text;
}

const char* MailCharsetOf(unsigned codePage) {
  static constexpr struct {
    unsigned CodePage;
    const char* Charset;
  } Charsets[] = {
      {874, "windows-874"},   {932, "shift_jis"},     {936, "gbk"},           {949, "ks_c_5601-1987"},
      {950, "big5"},          {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"},
      {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"},
      {1257, "windows-1257"}, {1258, "windows-1258"}, {65001, "utf-8"},
  };
  for (const auto& c : Charsets)
    if (c.CodePage == codePage) return c.Charset;
  return "windows-1252";
}

namespace {
unsigned ChosenCodePage = 0;
}  // namespace

unsigned SetMailCodePage(unsigned codePage) {
  unsigned before = ChosenCodePage;
  ChosenCodePage = codePage;
  return before;
}

const char* MailCharset() { return MailCharsetOf(ChosenCodePage != 0 ? ChosenCodePage : SystemAnsiCodePage()); }

STRING EMAIL::Compose() { return Compose(OSYS::Seconds()); }

STRING EMAIL::Compose(std::int64_t secondsSince1970) {
  const char* charset = MailCharset();
  STRING message = HeaderField("From", Sender, charset);
  message.Append(HeaderField("To", Receiver, charset));
  message.Append("Date: " || MailDate(secondsSince1970) || "\r\n");
  message.Append(HeaderField("Subject", Subject, charset));
  message.Append("Message-ID: " || MessageId(secondsSince1970) || "\r\n");
  message.Append("MIME-Version: 1.0\r\n");

  STRING lines = BodyLines(Body);
  STRING textType("Content-Type: text/plain\r\n");
  bool eightBit = HasEightBit(lines);
  if (eightBit || HasOverlongLine(lines)) {
    textType = "Content-Type: text/plain; charset=" || STRING(eightBit ? charset : "us-ascii") ||
               "\r\nContent-Transfer-Encoding: quoted-printable\r\n";
    lines = QuotedPrintable(lines);
  } else if (Attachments.Count() == 0) {
    textType = "";  // plain ASCII text needs no label
  }
  if (BodyHeaders.StrLen > 0) textType = BodyHeaders;  // a sealed message labels itself
  STRING boundary;
  if (Attachments.Count() > 0) {
    boundary = MakeBoundary();
    message.Append("Content-Type: multipart/mixed; boundary=\"" || boundary || "\"\r\n\r\n");
    message.Append("--" || boundary || "\r\n");
  }
  message.Append(textType);
  message.Append("\r\n", 2);
  message.Append(lines);
  message.Append("\r\n", 2);
  if (Attachments.Count() > 0) {
    for (int i = 0; i < Attachments.Count(); ++i)
      message.Append("--" || boundary || "\r\n" || *Attachments.ItemAt(i) || "\r\n");
    message.Append("--" || boundary || "--\r\n\r\n");
  }
  return message;
}
