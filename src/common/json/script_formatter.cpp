/*
 * Re-lays out script text, such as JSON, from its tokens into indented lines. FormatScript finds
 * the leading white space to repeat and the line ending to use, then hands the tokens to Layout,
 * which walks them once. Layout keeps a stack of Frames for the open blocks, objects, arrays,
 * expressions and member values; each token kind has a handler that decides from the top frame's
 * last token and the token's count of input line breaks whether to break the line, add a space or
 * change indentation. Lines collects the text and finally joins it with the base and four spaces
 * per level.
 */
#include "common/json/script_formatter.h"

#include <algorithm>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/script_tokens.h"

namespace qx {
namespace {

using Type = ScriptTokenType;

constexpr int kIndentSize = 4;

// Output lines, each with its indentation level; a line is empty until a token lands on
// it, and the indentation of an empty line may still change.
class Lines {
 public:
  // One empty line to start; Empty() stays true until a token is added.
  Lines() : lines_(1) {}

  bool Empty() const { return lines_.size() == 1 && lines_[0].text.empty(); }
  bool AtLineStart() const { return lines_.back().text.empty(); }
  std::size_t Count() const { return lines_.size(); }

  bool NewLine(bool force) {
    // No line is opened before any text, and without force an empty current line is reused, so
    // only forced breaks leave blank lines.
    if (Empty() || (!force && AtLineStart())) return false;
    lines_.push_back({nextIndent_, {}});
    return true;
  }

  // Indentation for lines from here on; the first line of the text is never indented.
  bool SetIndent(int level) {
    nextIndent_ = level;
    if (lines_.size() > 1) {
      if (AtLineStart()) lines_.back().indent = level;
      return true;
    }
    // On the first line the level is only remembered; the line keeps indent 0, and false tells
    // PrintToken not to record it.
    if (AtLineStart()) lines_.back().indent = 0;
    return false;
  }

  void Add(std::string_view token) {
    // spaceBefore asks for one space, dropped at the start of a line so no line begins with a
    // space.
    if (spaceBefore && !AtLineStart()) lines_.back().text += ' ';
    lines_.back().text += token;
    spaceBefore = false;
  }

  void RemoveIndent(std::size_t from) {
    // Each line from index from onward loses one level, never going below zero.
    for (std::size_t i = from; i < lines_.size(); ++i)
      if (lines_[i].indent > 0) --lines_[i].indent;
  }

  std::string Join(std::string_view base, std::string_view eol) {
    auto trimSpaces = [](std::string& text) {
      while (!text.empty() && text.back() == ' ') text.pop_back();
    };
    trimSpaces(lines_.back().text);
    // Trailing empty lines are dropped and trailing spaces trimmed, so the text ends on its last
    // token.
    while (lines_.size() > 1 && lines_.back().text.empty()) {
      lines_.pop_back();
      trimSpaces(lines_.back().text);
    }
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (i > 0) out += eol;
      // A blank line gets only the line ending, without base or indentation.
      if (lines_[i].text.empty()) continue;
      out += base;
      out.append(static_cast<std::size_t>(lines_[i].indent * kIndentSize), ' ');
      out += lines_[i].text;
    }
    return out;
  }

  bool spaceBefore = false;

 private:
  struct Line {
    int indent = 0;
    std::string text;
  };
  std::vector<Line> lines_;
  int nextIndent_ = 0;
};

enum class Mode { kBlock, kStatement, kObject, kArray, kExpression };

// What is open at a point of the text: a block, an object, an array, or the value of an
// object member (a statement).
struct Frame {
  Mode mode = Mode::kBlock;
  // Starts as an opening brace so the first token of the text is handled as if it followed one;
  // MakeFrame overwrites it for nested frames.
  ScriptToken last{Type::kStartBlock, {}};
  int indent = 0;
  // Indentation of the line the frame last started, recorded by PrintToken.
  int lineIndent = 0;
  // Set when PrintNewline opens a line while this frame is on top.
  bool multiline = false;
  // Count of lines when the frame opened, which is the index of the first line it may add.
  std::size_t startLine = 0;
};

bool IsSign(std::string_view text) { return text == "-" || text == "+"; }
bool IsStepOperator(std::string_view text) { return text == "--" || text == "++"; }

// Binary operators printed with a space on each side, except ':' which gets one only after it.
bool IsPositionable(std::string_view text) {
  static constexpr std::string_view kPositionable[] = {
      ">>>", "===", "!==", "&&=", "?\?=", "||=", "<<", "&&", ">=", "**", "!=", "==", "<=", ">>", "||",
      "??",  "|>",  "<",   "/",   "-",    "+",   ">",  ":",  "&",  "%",  "?",  "^",  "|",  "*"};
  return std::find(std::begin(kPositionable), std::end(kPositionable), text) != std::end(kPositionable);
}

class Layout {
 public:
  explicit Layout(std::vector<ScriptToken> tokens) : tokens_(std::move(tokens)) {
    root_.mode = Mode::kBlock;
    frames_.push_back(MakeFrame(nullptr, Mode::kBlock));
  }

  std::string Run(std::string_view base, std::string_view eol) {
    for (index_ = 0; index_ < tokens_.size(); ++index_) {
      const ScriptToken& token = tokens_[index_];
      Handle(token);
      // Taken from whatever frame is on top after Handle, before this token replaces its last;
      // after a closing bracket that is the parent, so for "], [" the handler of "[" sees
      // lastLastText_ "]" and Last() ",".
      lastLastText_ = Top().last.text;
      Top().last = token;
    }
    return lines_.Join(base, eol);
  }

 private:
  Frame& Top() { return frames_.back(); }
  const Frame& Parent() const { return frames_.size() > 1 ? frames_[frames_.size() - 2] : root_; }
  const ScriptToken& Last() { return Top().last; }
  // Looking past the end gives the final token, so lookahead never reads outside tokens_.
  const ScriptToken& Peek(std::size_t ahead) const { return tokens_[std::min(index_ + 1 + ahead, tokens_.size() - 1)]; }
  const ScriptToken* Previous() const { return index_ > 0 ? &tokens_[index_ - 1] : nullptr; }

  Frame MakeFrame(const Frame* base, Mode mode) {
    Frame frame;
    frame.mode = mode;
    if (base) {
      frame.last = base->last;
      frame.indent = base->indent;
      // A frame opened mid-line on a line that started deeper than the base's indent takes that
      // line's indentation, so its content lines up with the line it opens on.
      if (!lines_.AtLineStart() && base->lineIndent > frame.indent) frame.indent = base->lineIndent;
      frame.lineIndent = base->lineIndent;
    } else {
      frame.lineIndent = frame.indent;
    }
    frame.startLine = lines_.Count();
    return frame;
  }

  void PushMode(Mode mode) {
    frames_.push_back(MakeFrame(&frames_.back(), mode));
    lines_.SetIndent(Top().indent);
  }

  void PopMode() {
    // The bottom frame is never popped, so extra closing tokens cannot empty the stack.
    if (frames_.size() <= 1) return;
    closed_ = frames_.back();
    frames_.pop_back();
    if (closed_.mode == Mode::kStatement) RemoveRedundantIndent(closed_);
    lines_.SetIndent(Top().indent);
  }

  void CloseStatements() {
    while (Top().mode == Mode::kStatement) PopMode();
  }

  // A frame that never broke its line does not keep the extra indentation it added.
  void RemoveRedundantIndent(const Frame& frame) {
    // When a nested value broke its lines but this frame never did, the lines added since
    // startLine lose one level, so a member value such as an array is not indented twice.
    if (!frame.multiline) lines_.RemoveIndent(frame.startLine);
  }

  void Indent() {
    ++Top().indent;
    lines_.SetIndent(Top().indent);
  }

  void Deindent() {
    // Only a level added in this frame is removed, never one of the parent's.
    if (Top().indent > 0 && Top().indent > Parent().indent) {
      --Top().indent;
      lines_.SetIndent(Top().indent);
    }
  }

  void PrintNewline(bool force = false, bool keepStatement = false) {
    if (!keepStatement) {
      const ScriptToken& last = Last();
      // A break after ';', ',', '=' or a binary operator keeps open statements, since the
      // expression goes on; any other break ends them.
      if (last.text != ";" && last.text != "," && last.text != "=" &&
          (last.type != Type::kOperator || IsStepOperator(last.text)))
        CloseStatements();
    }
    if (lines_.NewLine(force)) Top().multiline = true;
  }

  void PrintToken(const ScriptToken& token) {
    if (lines_.AtLineStart() && lines_.SetIndent(Top().indent)) Top().lineIndent = Top().indent;
    lines_.Add(token.text);
  }

  // Blank lines of the input are kept.
  void KeepBlankLines(const ScriptToken& token, bool keepStatement = false) {
    if (token.newlines > 1) {
      PrintNewline(false, keepStatement);
      // newlines counts the input's line breaks before the token: 3 gives one ordinary break and
      // two forced ones, which are two blank lines; 1 gives nothing here.
      for (int i = 1; i < token.newlines; ++i) PrintNewline(true, keepStatement);
    }
  }

  // A line break of the input before the token is kept.
  void KeepLineBreak(const ScriptToken& token, bool force = false) {
    if (lines_.AtLineStart()) return;
    if (token.newlines > 0 || force) PrintNewline(false, true);
  }

  bool StartOfMemberValue() const {
    // True right after ':' in an object member, where input line breaks are dropped so "a":, a
    // break, then 1 prints as "a": 1.
    return Parent().mode == Mode::kObject && frames_.back().mode == Mode::kStatement && frames_.back().last.text == ":";
  }

  bool StartStatement(const ScriptToken& token) {
    const ScriptToken& last = Last();
    const bool start =
        (Top().mode == Mode::kObject && last.text == ":") || (last.type == Type::kWord && Top().mode == Mode::kBlock &&
                                                              !IsStepOperator(token.text) && token.type != Type::kWord);
    if (!start) return false;
    PushMode(Mode::kStatement);
    Indent();
    KeepBlankLines(token, true);
    if (!StartOfMemberValue()) KeepLineBreak(token);
    return true;
  }

  void Handle(const ScriptToken& token) {
    switch (token.type) {
      case Type::kStartExpr:
        return StartExpr(token);
      case Type::kEndExpr:
        return EndExpr(token);
      case Type::kStartBlock:
        return StartBlock(token);
      case Type::kEndBlock:
        return EndBlock(token);
      case Type::kWord:
        return Word(token);
      case Type::kString:
        return String(token);
      case Type::kComma:
        return Comma(token);
      case Type::kOperator:
        return Operator(token);
      case Type::kEnd:
        CloseStatements();
        KeepBlankLines(token);
        return;
    }
  }

  void StartExpr(const ScriptToken& token) {
    if (!StartStatement(token)) KeepBlankLines(token);
    Mode next = Mode::kExpression;
    if (token.text == "[") {
      // After a word or ')' the bracket indexes, so it is printed straight after and opens an
      // expression, not an array.
      if (Last().type == Type::kWord || Last().text == ")") {  // an index: a[0]
        PrintToken(token);
        PushMode(next);
        Indent();
        return;
      }
      next = Mode::kArray;
      if (Top().mode == Mode::kArray &&
          (Last().text == "[" || (Last().text == "," && (lastLastText_ == "]" || lastLastText_ == "}"))))
        PrintNewline();  // "[[" and "], [" put the inner array on its own line
      const Type last = Last().type;
      // The space before an array bracket is asked for here only after tokens other than brackets,
      // words and operators, such as ',' or '{'.
      if (last != Type::kStartExpr && last != Type::kEndExpr && last != Type::kWord && last != Type::kOperator)
        lines_.spaceBefore = true;
    } else if (Last().type == Type::kOperator) {
      if (!StartOfMemberValue()) KeepLineBreak(token);
    } else if (Last().type == Type::kWord) {
      lines_.spaceBefore = false;
    } else {
      KeepLineBreak(token);
    }
    const Type last = Last().type;
    if (last == Type::kStartBlock) {
      PrintNewline();
    } else if (last == Type::kEndExpr || last == Type::kStartExpr || last == Type::kEndBlock || last == Type::kComma) {
      KeepLineBreak(token, token.newlines > 0);
    }
    PrintToken(token);
    PushMode(next);
    Indent();
  }

  void EndExpr(const ScriptToken& token) {
    CloseStatements();
    KeepBlankLines(token);
    // Only a frame that broke its lines keeps the input break before the closer; a ']' ending such
    // an array always goes on a line of its own.
    if (Top().multiline) KeepLineBreak(token, token.text == "]" && Top().mode == Mode::kArray);
    Deindent();
    PrintToken(token);
    PopMode();
    RemoveRedundantIndent(closed_);
  }

  void StartBlock(const ScriptToken& token) {
    KeepBlankLines(token);
    const ScriptToken& next = Peek(0);
    const ScriptToken& second = Peek(1);
    const Type last = Last().type;
    // A brace is an object when a string or word followed by ':' or ',' comes next, or when it
    // follows '(', ',' or an operator; otherwise a block.
    if (second.type != Type::kEnd && (second.text == ":" || second.text == ",") &&
        (next.type == Type::kString || next.type == Type::kWord))
      PushMode(Mode::kObject);
    else if (last == Type::kStartExpr || last == Type::kComma || last == Type::kOperator)
      PushMode(Mode::kObject);
    else
      PushMode(Mode::kBlock);
    const bool emptyBraces = next.text == "}";

    Frame& parent = frames_[frames_.size() - 2];
    if (parent.mode == Mode::kArray && (last == Type::kStartExpr || last == Type::kComma)) {
      if (last == Type::kComma) {  // "}, {" stays on one line unless the input broke it
        lines_.spaceBefore = true;
        KeepLineBreak(token);
        parent.multiline = parent.multiline || Top().multiline;
        Top().multiline = false;
      }
    }
    if (last != Type::kOperator && last != Type::kStartExpr) {
      if (last == Type::kStartBlock)
        PrintNewline();
      else
        lines_.spaceBefore = true;
    }
    PrintToken(token);
    Indent();
    // Empty braces "{}" stay on one line.
    if (!emptyBraces) PrintNewline();
  }

  void EndBlock(const ScriptToken& token) {
    KeepBlankLines(token);
    CloseStatements();
    if (Last().type != Type::kStartBlock) PrintNewline();
    // Popping before printing gives '}' the parent's indentation.
    PopMode();
    PrintToken(token);
  }

  void Word(const ScriptToken& token) {
    if (StartStatement(token)) {
    } else if (token.newlines > 0 && Top().mode != Mode::kExpression &&
               (Last().type != Type::kOperator || IsStepOperator(Last().text))) {
      KeepBlankLines(token);
      PrintNewline();
    } else {
      KeepBlankLines(token);
    }
    const ScriptToken last = Last();
    if (last.type == Type::kComma || last.type == Type::kStartExpr || last.type == Type::kOperator) {
      if (!StartOfMemberValue() && !(IsSign(last.text) && lastLastText_ == ":" && Parent().mode == Mode::kObject))
        KeepLineBreak(token);
    }
    enum class Prefix { kNone, kNewline, kSpace } prefix = Prefix::kNone;
    if (last.type == Type::kEndBlock || last.type == Type::kString || last.type == Type::kStartBlock) {
      prefix = Prefix::kNewline;
    } else if (last.type == Type::kWord) {
      prefix = Prefix::kSpace;
    } else if (last.type == Type::kEndExpr) {
      lines_.spaceBefore = true;
      prefix = Prefix::kNewline;
    }
    if (prefix == Prefix::kNewline) {
      // After ')' or ']' only the space is set; a line break is printed after '}', a string or
      // '{'.
      if (last.type != Type::kEndExpr && last.text != ":") PrintNewline();
    } else if (Top().multiline && Top().mode == Mode::kArray && last.text == "," && lastLastText_ == "}") {
      PrintNewline();  // "}, 1" in a broken array
    } else if (prefix == Prefix::kSpace) {
      lines_.spaceBefore = true;
    }
    // Two words in a row in the input are always kept apart by a space.
    if (const ScriptToken* previous = Previous(); previous && previous->type == Type::kWord) lines_.spaceBefore = true;
    PrintToken(token);
  }

  void String(const ScriptToken& token) {
    if (StartStatement(token)) {
      lines_.spaceBefore = true;
    } else {
      KeepBlankLines(token);
      const Type last = Last().type;
      if (last == Type::kWord) {
        lines_.spaceBefore = true;
      } else if (last == Type::kComma || last == Type::kStartExpr || last == Type::kOperator) {
        if (!StartOfMemberValue()) KeepLineBreak(token);
      } else {
        // A string after anything else, such as '{', '}' or another string, starts a new line.
        PrintNewline();
      }
    }
    PrintToken(token);
  }

  void Comma(const ScriptToken& token) {
    KeepBlankLines(token, true);
    PrintToken(token);
    lines_.spaceBefore = true;
    // Inside an object each comma ends the member value and starts a new line; commas in arrays
    // and expressions keep the line.
    if (Top().mode == Mode::kObject || (Top().mode == Mode::kStatement && Parent().mode == Mode::kObject)) {
      if (Top().mode == Mode::kStatement) PopMode();
      PrintNewline();
    }
  }

  void Operator(const ScriptToken& token) {
    const ScriptToken last = Last();
    // A sign is unary after an opening bracket, another operator or a comma, and then gets no
    // space after it, giving "a = -b" and "[-1".
    const bool unary = IsSign(token.text) && (last.type == Type::kStartBlock || last.type == Type::kStartExpr ||
                                              last.type == Type::kOperator || last.text == ",");
    if (!StartStatement(token)) KeepBlankLines(token, true);
    if (IsSign(token.text) && StartOfMemberValue()) {  // a signed number as a member value
      PrintToken(token);
      return;
    }
    if (Last().type == Type::kOperator) KeepLineBreak(token);
    const bool colon = token.text == ":";
    if (!unary && IsPositionable(token.text)) {
      lines_.spaceBefore = !colon;
      PrintToken(token);
      // A break the input had before the operator is printed after it, so such lines end with the
      // operator.
      if (!colon) KeepLineBreak(token);
      lines_.spaceBefore = true;
      return;
    }
    bool spaceBefore = true;
    bool spaceAfter = true;
    if (token.text == "--" || token.text == "++" || token.text == "!" || token.text == "~" || unary) {
      if (Last().type == Type::kComma || Last().type == Type::kStartExpr) KeepLineBreak(token);
      spaceBefore = false;
      spaceAfter = false;
      if (Last().type == Type::kEndExpr) {
        spaceBefore = !(Last().text == "]" && IsStepOperator(token.text));
      } else if (Last().type == Type::kOperator) {
        // Two signs or step operators in a row keep a space between them, so "a - -b" does not
        // turn into "a--b".
        spaceBefore =
            (IsSign(token.text) || IsStepOperator(token.text)) && (IsSign(Last().text) || IsStepOperator(Last().text));
        if (IsSign(token.text) && IsStepOperator(Last().text)) spaceAfter = true;
      }
      if ((Top().mode == Mode::kBlock || Top().mode == Mode::kStatement) && Last().text == "{") PrintNewline();
    }
    // A space already asked for is not cancelled.
    lines_.spaceBefore = lines_.spaceBefore || spaceBefore;
    PrintToken(token);
    lines_.spaceBefore = spaceAfter;
  }

  std::vector<ScriptToken> tokens_;
  std::size_t index_ = 0;
  Lines lines_;
  Frame root_;
  std::vector<Frame> frames_;
  Frame closed_;  // the frame closed last
  std::string_view lastLastText_;
};

}  // namespace

std::string FormatScript(std::string_view text) {
  const std::size_t baseEnd = text.find_first_not_of(" \t");
  // The leading spaces and tabs of the first line, repeated before every non-empty output line.
  const std::string_view base = text.substr(0, baseEnd == std::string_view::npos ? text.size() : baseEnd);
  std::string_view eol = "\n";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // The first line ending found before any '\n' sets the style: "\r\n", a lone "\r", or the
      // three-byte form of U+2028 or U+2029; otherwise "\n" is used.
      eol = text.substr(i, i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1);
      break;
    }
    if (text[i] == '\n') break;
    if (text.substr(i, 3) == "\u2028" || text.substr(i, 3) == "\u2029") {
      eol = text.substr(i, 3);
      break;
    }
  }
  std::vector<ScriptToken> tokens = TokenizeScript(text);
  // Each level of nesting indents its lines further, so the laid-out text grows with the
  // square of the depth; text nested deeper than any document the tool reads stays as it is.
  int depth = 0;
  for (const ScriptToken& token : tokens) {
    if (token.type == Type::kStartBlock || token.type == Type::kStartExpr) ++depth;
    if (token.type == Type::kEndBlock || token.type == Type::kEndExpr) --depth;
    if (depth > kMaxJsonDepth) return std::string(text);
  }
  return Layout(std::move(tokens)).Run(base, eol);
}

}  // namespace qx
