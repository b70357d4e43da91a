/*
 * Turns an HTML fragment into the text a reader would see. The input's nesting is bounded, Gumbo
 * parses it as body content, and a stack of frames walks the tree depth first without recursion.
 * Text nodes go to a TextCollector, together with a flag that says whether any pre-formatted
 * ancestor is open. Elements that are never shown or are hidden are skipped along with their
 * subtrees, <br> gives a line break, and block and table-cell elements mark boundaries as the walk
 * enters and leaves them. The collector holds back breaks, tabs and blanks until visible text
 * arrives, so the order in which the walk makes its calls decides the layout.
 */
#include "common/http/html_text.h"

#include <gumbo.h>

#include <vector>

#include "common/http/gumbo_api.h"
#include "common/http/html_nesting.h"

namespace qx {
namespace {

// Browsers bound the depth of the trees they build at 512 elements.
constexpr std::size_t kMaxDepth = 512;

// True when tag equals any entry of the list; an empty list gives false.
bool IsTagOf(GumboTag tag, std::initializer_list<GumboTag> tags) {
  for (GumboTag candidate : tags)
    if (candidate == tag) return true;
  return false;
}

// Elements whose content is never shown as text.
bool IsNeverShown(GumboTag tag) {
  return IsTagOf(tag, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_TEMPLATE, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_HEAD,
                       GUMBO_TAG_TITLE, GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES, GUMBO_TAG_DATALIST,
                       GUMBO_TAG_CANVAS, GUMBO_TAG_VIDEO, GUMBO_TAG_AUDIO, GUMBO_TAG_OBJECT});
}

bool IsBlock(GumboTag tag) {
  return IsTagOf(tag,
                 {GUMBO_TAG_ADDRESS, GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,    GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BODY,
                  GUMBO_TAG_CENTER,  GUMBO_TAG_DD,      GUMBO_TAG_DETAILS,  GUMBO_TAG_DIR,        GUMBO_TAG_DIV,
                  GUMBO_TAG_DL,      GUMBO_TAG_DT,      GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,
                  GUMBO_TAG_FOOTER,  GUMBO_TAG_FORM,    GUMBO_TAG_H1,       GUMBO_TAG_H2,         GUMBO_TAG_H3,
                  GUMBO_TAG_H4,      GUMBO_TAG_H5,      GUMBO_TAG_H6,       GUMBO_TAG_HEADER,     GUMBO_TAG_HGROUP,
                  GUMBO_TAG_HR,      GUMBO_TAG_LEGEND,  GUMBO_TAG_LI,       GUMBO_TAG_LISTING,    GUMBO_TAG_MAIN,
                  GUMBO_TAG_MENU,    GUMBO_TAG_NAV,     GUMBO_TAG_OL,       GUMBO_TAG_P,          GUMBO_TAG_PLAINTEXT,
                  GUMBO_TAG_PRE,     GUMBO_TAG_SECTION, GUMBO_TAG_SUMMARY,  GUMBO_TAG_TABLE,      GUMBO_TAG_CAPTION,
                  GUMBO_TAG_TR,      GUMBO_TAG_UL,      GUMBO_TAG_XMP,      GUMBO_TAG_OPTION,     GUMBO_TAG_OPTGROUP});
}

// TEXTAREA keeps its text as written but is not a block, so it starts no new line.
bool IsPreformatted(GumboTag tag) {
  return IsTagOf(tag, {GUMBO_TAG_PRE, GUMBO_TAG_LISTING, GUMBO_TAG_XMP, GUMBO_TAG_PLAINTEXT, GUMBO_TAG_TEXTAREA});
}

// The text in lower case without white space, so "display : None" reads "display:none".
std::string CompactLower(std::string_view text) {
  std::string out;
  // Only 'A'..'Z' are lowered (adding 32 gives 'a'..'z'); every other byte, including UTF-8
  // sequences, passes unchanged.
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return out;
}

// An element the page hides: the hidden attribute, or an inline style with display:none
// or visibility:hidden.
bool IsHidden(const GumboElement& element) {
  if (gumbo_get_attribute(&element.attributes, "hidden")) return true;
  const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
  if (!style) return false;
  // Compacting first lets "Display : NONE;" match "display:none".
  const std::string rule = CompactLower(style->value);
  return rule.find("display:none") != std::string::npos || rule.find("visibility:hidden") != std::string::npos;
}

// Collects the text with the line and blank rules; breaks and blanks wait until text
// follows, so none lead, trail or double.
class TextCollector {
 public:
  // Requests one deferred break unless the output is empty or already ends a line, so nested
  // blocks such as <div><p> give a single CR LF. A pending blank or tab is dropped because the
  // break takes its place.
  void BlockBoundary() {
    if (!AtLineStart()) breakPending_ = true;
    blankPending_ = tabPending_ = false;
  }
  // Writes CR LF at once, so consecutive <br> give empty lines. It also cancels a pending block
  // break, so a boundary just before a <br> adds no second line end.
  void LineBreak() {
    breakPending_ = false;
    blankPending_ = tabPending_ = false;
    text_ += "\r\n";
  }
  // Only a flag; the tab is written before the next visible character. The row's block boundary
  // clears it, so the last cell of a row leaves no trailing tab.
  void CellBoundary() { tabPending_ = true; }

  void Add(std::string_view text, bool preformatted) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (preformatted) {
        // A CR LF pair counts as one line end: the CR is skipped and the LF makes the break.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
          // Flush comes first so that a pending block break or tab is written, not silently
          // cleared by LineBreak.
          Flush();
          LineBreak();
        } else {
          Visible(std::string_view(&text[i], 1));
        }
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        // Outside pre-formatted text, a run of white space becomes at most one pending blank; at a
        // line start with no break pending it is dropped, so lines never begin with a blank.
        if (!AtLineStart() || breakPending_) blankPending_ = true;
      } else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
        Visible(" ");  // a no-break space stays, as a plain blank (GBK has no other)
        ++i;
      } else {
        // Each remaining byte is appended on its own, so multi-byte UTF-8 characters pass through
        // unchanged.
        Visible(std::string_view(&text[i], 1));
      }
    }
  }

  std::string Take() { return std::move(text_); }

 private:
  // Empty output counts as a line start, so no break or blank can lead the text.
  bool AtLineStart() const { return text_.empty() || text_.ends_with("\r\n"); }

  // Writes the deferred separators in the order break, tab, blank. A break or tab absorbs a
  // pending blank, so "a</p> <p>b" gives "a\r\nb" with no space.
  void Flush() {
    if (breakPending_) {
      text_ += "\r\n";
      breakPending_ = blankPending_ = false;
    }
    if (tabPending_) {
      text_ += '\t';
      tabPending_ = blankPending_ = false;
    }
    if (blankPending_ && !AtLineStart()) text_ += ' ';
    blankPending_ = false;
  }

  void Visible(std::string_view c) {
    Flush();
    text_ += c;
  }

  std::string text_;
  bool breakPending_ = false, blankPending_ = false, tabPending_ = false;
};

// One level of the walk: a node and the index of its next child, so a parent resumes where it
// stopped once a child's frame is popped.
struct Frame {
  const GumboNode* node;
  unsigned next = 0;  // the next child to visit
};

}  // namespace

std::string HtmlToText(std::string_view html) {
  // The parse reads this bounded copy, not html itself.
  const std::string bounded = BoundNesting(html, kMaxDepth);
  GumboOptions options = kGumboDefaultOptions;
  SetBodyFragmentContext(options);
  options.max_errors = 0;  // parse errors are not wanted, and recording them costs
  GumboOutput* output = gumbo_parse_with_options(&options, bounded.data(), bounded.size());
  // No parse output gives empty text.
  if (!output) return {};

  TextCollector text;
  // A counter rather than a flag, because pre-formatted elements can nest; text keeps its line
  // ends while the count is above zero.
  int preformatted = 0;
  // The root is a document node, so its children come from v.document; every other frame holds an
  // element, since only elements are pushed.
  std::vector<Frame> stack{{output->root}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const GumboNode* node = frame.node;
    const GumboVector& children =
        node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
    if (frame.next < children.length) {
      // next is advanced before the child is handled, so the parent resumes at the following child
      // after the child's frame is popped.
      const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
      switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
          text.Add(child->v.text.text, preformatted > 0);
          break;
        case GUMBO_NODE_ELEMENT: {
          const GumboElement& element = child->v.element;
          // Breaking here pushes no frame, so the whole subtree, including its boundaries, adds
          // nothing.
          if (IsNeverShown(element.tag) || IsHidden(element)) break;
          if (element.tag == GUMBO_TAG_BR) {
            text.LineBreak();
            break;
          }
          if (IsBlock(element.tag)) text.BlockBoundary();
          if (IsPreformatted(element.tag)) ++preformatted;
          stack.push_back({child});
          break;
        }
        default:  // comments, templates
          break;
      }
      // Restarts the loop because push_back may have moved the frames, so frame must not be used
      // after it.
      continue;
    }
    // All children are done. A block gets its boundary on exit too, so text after it starts a new
    // line; td and th request a tab; the pre-formatted count drops back.
    if (node->type == GUMBO_NODE_ELEMENT) {
      const GumboTag tag = node->v.element.tag;
      if (IsBlock(tag)) text.BlockBoundary();
      if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) text.CellBoundary();
      if (IsPreformatted(tag)) --preformatted;
    }
    stack.pop_back();
  }
  // The collector has already appended copies of the text bytes, so the parse tree can be released
  // before the text is returned.
  DestroyGumboOutput(options, output);
  return text.Take();
}

}  // namespace qx
