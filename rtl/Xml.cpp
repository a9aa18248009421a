// The XML document over libxml2: the one file that includes it. libxml2 parses without
// entity substitution, so internal entities reach us as references, which the tree builder
// expands itself within a budget; external entities are refused, never loaded.
#include "rtl/Xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <string>

#include "rtl/Utf8.h"

namespace rtl {

namespace {

// No network, no DTD loading, no entity substitution (libxml2 would load external ones), no
// XML_PARSE_HUGE (keeps the depth and size limits); libxml2 reports nothing on stderr.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Entities nested deeper than this are refused (libxml2 stops loops well before).
constexpr int kMaxEntityDepth = 40;

// Converts a libxml2 UTF-8 C string to a String. A null pointer gives the empty string. The text
// stops at the first NUL byte.
String Text(const xmlChar* AText) {
  return AText ? Utf8ToString(std::string_view(reinterpret_cast<const char*>(AText))) : String();
}

// Gives "prefix:name" only when the namespace has a prefix. A default namespace or no namespace
// gives the bare name. For example, prefix "svg" with name "rect" gives "svg:rect".
String QualifiedName(const xmlNs* ANamespace, const xmlChar* AName) {
  if (ANamespace && ANamespace->prefix) return Text(ANamespace->prefix) + u":" + Text(AName);
  return Text(AName);
}

// libxml2 messages end in a newline. Trailing newlines and spaces are stripped so the cause reads
// well inside "XML: <cause> at line N". A null message becomes "malformed document".
String TrimmedCause(const char* AMessage) {
  std::string cause = AMessage ? AMessage : "malformed document";
  while (!cause.empty() && (cause.back() == '\n' || cause.back() == ' ')) cause.pop_back();
  return Utf8ToString(cause);
}

// These deleters let unique_ptr free the parser context and the document on every exit from Parse.
// That includes an EXMLParseError thrown by the tree builder.
struct TParserFree {
  void operator()(xmlParserCtxt* AContext) const { xmlFreeParserCtxt(AContext); }
};
struct TDocFree {
  void operator()(xmlDoc* ADoc) const { xmlFreeDoc(ADoc); }
};

}  // namespace

EXMLParseError::EXMLParseError(const String& ACause, Integer ALine)
    : Exception(u"XML: " + ACause + u" at line " + Utf8ToString(std::to_string(ALine))), FLine(ALine) {}

// AddText merges adjacent text, so "a&amp;b" reaches here as one child. An element with any
// element child, or with two children (text then CDATA), gives the empty string.
String TXMLNode::NodeValue() const {
  if (FNodeType != TXMLNodeType::ntElement) return FText;
  if (FChildren.size() == 1 && FChildren.front()->FNodeType != TXMLNodeType::ntElement) return FChildren.front()->FText;
  return String();
}

// Linear scan over the attributes in document order. The first attribute whose qualified name
// compares equal wins. The pointer stays valid as long as the node does.
const TXMLAttribute* TXMLNode::FindAttribute(const String& AName) const {
  for (const TXMLAttribute& attribute : FAttributes)
    if (attribute.Name == AName) return &attribute;
  return nullptr;
}

// The range is checked before the cast to size_t, so a negative index raises instead of wrapping
// to a huge one.
const TXMLNode& TXMLNode::Child(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= ChildCount()) RaiseListIndexError(AIndex);
  return *FChildren[std::size_t(AIndex)];
}

// Copies libxml2's tree into ours, expanding internal entity references.
class TXMLTreeBuilder {
 public:
  // FDoc is borrowed. It must outlive the builder, because InternalEntity looks up entity
  // declarations in it.
  explicit TXMLTreeBuilder(xmlDoc* ADoc) : FDoc(ADoc) {}

  // Attribute values and children start at entity depth 0. Spend only counts at depth above 0, so
  // the document's own text and elements never touch the expansion budget.
  std::unique_ptr<TXMLNode> Element(const xmlNode* ANode) {
    auto node = std::make_unique<TXMLNode>();
    node->FNodeType = TXMLNodeType::ntElement;
    node->FNodeName = QualifiedName(ANode->ns, ANode->name);
    node->FLocalName = Text(ANode->name);
    if (ANode->ns) {
      node->FPrefix = Text(ANode->ns->prefix);
      node->FNamespaceURI = Text(ANode->ns->href);
    }
    node->FLine = Integer(xmlGetLineNo(ANode));
    for (const xmlAttr* attribute = ANode->properties; attribute; attribute = attribute->next) {
      TXMLAttribute& item = node->FAttributes.emplace_back();
      item.Name = QualifiedName(attribute->ns, attribute->name);
      item.LocalName = Text(attribute->name);
      if (attribute->ns) {
        item.Prefix = Text(attribute->ns->prefix);
        item.NamespaceURI = Text(attribute->ns->href);
      }
      AppendValue(item.Value, attribute->children, node->FLine, 0);
    }
    AddChildren(*node, ANode->children, 0);
    return node;
  }

 private:
  // Walks one sibling list. A general entity reference walks the entity's own subtree again at
  // depth+1. So an entity referenced N times costs N times its content, which Spend counts.
  void AddChildren(TXMLNode& AParent, const xmlNode* AFirst, int AEntityDepth) {
    for (const xmlNode* child = AFirst; child; child = child->next) {
      switch (child->type) {
        case XML_ELEMENT_NODE:
          // Only elements produced inside an entity cost anything, one unit each.
          Spend(1, child, AEntityDepth);
          AParent.FChildren.push_back(Element(child));
          break;
        case XML_TEXT_NODE: AddText(AParent, TXMLNodeType::ntText, Text(child->content), child, AEntityDepth); break;
        case XML_CDATA_SECTION_NODE:
          AddText(AParent, TXMLNodeType::ntCData, Text(child->content), child, AEntityDepth);
          break;
        // Predefined entities (&amp;, &lt; and so on) become text directly. Internal general
        // entities are expanded by walking their parsed children.
        case XML_ENTITY_REF_NODE: {
          const xmlEntity* entity = InternalEntity(child, AParent.FLine);
          if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
            AddText(AParent, TXMLNodeType::ntText, Text(entity->content), child, AEntityDepth + 1);
          else
            AddChildren(AParent, entity->children, AEntityDepth + 1);
          break;
        }
        // Entity reference nodes are handled above. Every other node kind is dropped here, not
        // only comments and processing instructions.
        default:  // comments, processing instructions
          break;
      }
    }
  }

  // Adjacent text (split by entity references) becomes one node, as a DOM reads it.
  void AddText(TXMLNode& AParent, TXMLNodeType AType, String AText, const xmlNode* ASource, int AEntityDepth) {
    // The amount is spent before any merge, so merged text costs the same as separate text.
    Spend(AText.size(), ASource, AEntityDepth);
    // Only plain text merges. A CDATA section always gets its own node, and text after it starts a
    // new one. For example, "a&e;b" with e = "x" gives one "axb" node.
    if (AType == TXMLNodeType::ntText && !AParent.FChildren.empty() &&
        AParent.FChildren.back()->FNodeType == TXMLNodeType::ntText) {
      AParent.FChildren.back()->FText += AText;
      return;
    }
    auto node = std::make_unique<TXMLNode>();
    node->FNodeType = AType;
    node->FNodeName = AType == TXMLNodeType::ntText ? u"#text" : u"#cdata-section";
    node->FText = std::move(AText);
    node->FLine = Integer(xmlGetLineNo(ASource));
    AParent.FChildren.push_back(std::move(node));
  }

  // Flattens an attribute's text and entity references into one string. Only text at depth above 0
  // is spent, and predefined entity content is appended free. ALine is the element's line, used in
  // error messages.
  void AppendValue(String& AValue, const xmlNode* AFirst, Integer ALine, int AEntityDepth) {
    for (const xmlNode* part = AFirst; part; part = part->next) {
      if (part->type == XML_TEXT_NODE) {
        const String text = Text(part->content);
        if (AEntityDepth > 0) Spend(text.size(), ALine, AEntityDepth);
        AValue += text;
      } else if (part->type == XML_ENTITY_REF_NODE) {
        const xmlEntity* entity = InternalEntity(part, ALine);
        if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
          AValue += Text(entity->content);
        else
          AppendValue(AValue, entity->children, ALine, AEntityDepth + 1);
      }
    }
  }

  // The entity a reference names; external and undeclared ones are refused.
  const xmlEntity* InternalEntity(const xmlNode* AReference, Integer ALine) {
    // Only internal general and predefined entities pass. Undeclared entities, external ones and
    // any other kind throw. The reported line is the line passed in by the caller.
    const xmlEntity* entity = xmlGetDocEntity(FDoc, AReference->name);
    if (!entity || (entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY))
      throw EXMLParseError(u"entity &" + Text(AReference->name) + u"; is external or undeclared and is not loaded",
                           ALine);
    return entity;
  }

  // The line is looked up only when something is spent. Depth-0 content costs nothing.
  void Spend(std::size_t AAmount, const xmlNode* ASource, int AEntityDepth) {
    if (AEntityDepth > 0) Spend(AAmount, Integer(xmlGetLineNo(ASource)), AEntityDepth);
  }

  // Text and elements that come out of entities count against one budget per document.
  void Spend(std::size_t AAmount, Integer ALine, int AEntityDepth) {
    // Depth is checked before the amount is added. The budget counts UTF-16 units across the whole
    // document. For example, a 1000-unit entity referenced 1100 times totals 1,100,000, which
    // exceeds 1,048,576 and throws.
    if (AEntityDepth > kMaxEntityDepth) throw EXMLParseError(u"entities nested too deeply", ALine);
    FExpanded += AAmount;
    if (FExpanded > TXMLDocument::kMaxEntityExpansion)
      throw EXMLParseError(u"entity expansion exceeds " +
                               Utf8ToString(std::to_string(TXMLDocument::kMaxEntityExpansion)) + u" characters",
                           ALine);
  }

  xmlDoc* FDoc;
  // The running total for one builder, so for one Parse call.
  std::size_t FExpanded = 0;
};

void TXMLDocument::CheckInputSize(Int64 ABytes) {
  if (ABytes > Int64(kMaxInputBytes))
    throw EXMLParseError(u"document larger than " + Utf8ToString(std::to_string(kMaxInputBytes)) + u" bytes", 1);
}

// The size check comes first. It also keeps the int cast of the size below in range, since 32 MiB
// fits in an int.
std::unique_ptr<TXMLDocument> TXMLDocument::Parse(std::string_view AUtf8) {
  CheckInputSize(Int64(AUtf8.size()));
  const std::unique_ptr<xmlParserCtxt, TParserFree> context(xmlNewParserCtxt());
  if (!context) throw EXMLParseError(u"out of memory", 1);
  const std::unique_ptr<xmlDoc, TDocFree> doc(
      xmlCtxtReadMemory(context.get(), AUtf8.data(), int(AUtf8.size()), nullptr, "UTF-8", kParseOptions));
  // A document that libxml2 returns but flags as not well formed is refused too. The cause and
  // line come from the context's last error.
  if (!doc || !context->wellFormed) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    throw EXMLParseError(TrimmedCause(error ? error->message : nullptr), error ? Integer(error->line) : 1);
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) throw EXMLParseError(u"document has no root element", 1);

  auto result = std::unique_ptr<TXMLDocument>(new TXMLDocument());
  // The builder may throw. The unique_ptrs then free the document and the context.
  result->FRoot = TXMLTreeBuilder(doc.get()).Element(root);
  xmlChar* text = nullptr;
  int size = 0;
  // Xml() holds libxml2's re-serialization, not the input bytes. Entity references stay as
  // references there. If the dump yields nothing, FXml stays empty.
  xmlDocDumpMemoryEnc(doc.get(), &text, &size, "UTF-8");
  if (text) {
    result->FXml.assign(reinterpret_cast<const char*>(text), std::size_t(size));
    xmlFree(text);
  }
  return result;
}

// Lone surrogates in AText become U+FFFD before parsing.
std::unique_ptr<TXMLDocument> TXMLDocument::Parse(const String& AText) { return Parse(StringToUtf8(AText)); }

}  // namespace rtl
