#pragma once
// A read-only XML document: elements with their qualified names, namespaces and attributes in
// document order, text and CDATA nodes. Xml.cpp is the one file that talks to libxml2.
//
// Parsing never touches the network, never loads a DTD or an external entity and keeps
// libxml2's depth limits. Internal entities are expanded by us, within a budget, so an
// entity bomb ends in an error. Comments, processing instructions and the document type
// are not part of the tree.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Exceptions.h"

namespace rtl {

// Malformed or refused XML; the message reads "XML: <cause> at line N".
class EXMLParseError : public Exception {
 public:
  EXMLParseError(const String& ACause, Integer ALine);
  Integer Line() const { return FLine; }

 private:
  Integer FLine;
};

enum class TXMLNodeType { ntElement, ntText, ntCData };

struct TXMLAttribute {
  String Name;  // qualified: "xlink:href"
  String LocalName;
  String Prefix;
  String NamespaceURI;
  String Value;  // entities and character references expanded
};

class TXMLNode {
 public:
  TXMLNodeType NodeType() const { return FNodeType; }
  // Elements: the qualified name ("svg:rect"); text: "#text"; CDATA: "#cdata-section".
  const String& NodeName() const { return FNodeName; }
  const String& LocalName() const { return FLocalName; }
  const String& Prefix() const { return FPrefix; }
  const String& NamespaceURI() const { return FNamespaceURI; }
  // The line the node starts on (1-based; 0 when libxml2 does not know it).
  Integer Line() const { return FLine; }

  // Text and CDATA: their text. Elements: the text of their one child when they hold exactly
  // one text or CDATA node, else empty.
  String NodeValue() const;

  // Namespace declarations (xmlns, xmlns:p) are not listed.
  const std::vector<TXMLAttribute>& Attributes() const { return FAttributes; }
  // The attribute with this qualified name, or nil.
  const TXMLAttribute* FindAttribute(const String& AName) const;

  Integer ChildCount() const { return Integer(FChildren.size()); }
  // Raises EListError "List index out of bounds (i)" outside 0..ChildCount-1.
  const TXMLNode& Child(Integer AIndex) const;

 private:
  friend class TXMLTreeBuilder;

  TXMLNodeType FNodeType = TXMLNodeType::ntElement;
  String FNodeName;
  String FLocalName;
  String FPrefix;
  String FNamespaceURI;
  String FText;
  Integer FLine = 0;
  std::vector<TXMLAttribute> FAttributes;
  std::vector<std::unique_ptr<TXMLNode>> FChildren;
};

class TXMLDocument {
 public:
  // Larger input is refused before parsing.
  static constexpr std::size_t kMaxInputBytes = 32u << 20;
  // At most this many characters come out of entity references in one document.
  static constexpr std::size_t kMaxEntityExpansion = 1u << 20;

  // Raises the EXMLParseError that Parse raises for input of ABytes UTF-8 bytes above
  // kMaxInputBytes, so that a reader can refuse a stream or file by its size before reading it.
  static void CheckInputSize(Int64 ABytes);
  // Raise EXMLParseError for malformed or refused input; never return nil.
  static std::unique_ptr<TXMLDocument> Parse(std::string_view AUtf8);
  static std::unique_ptr<TXMLDocument> Parse(const String& AText);

  // The root element; nil only for a document without one (which Parse refuses).
  const TXMLNode* DocumentElement() const { return FRoot.get(); }
  // The document as libxml2 writes it out, UTF-8.
  const std::string& Xml() const { return FXml; }

 private:
  friend class TXMLTreeBuilder;

  std::unique_ptr<TXMLNode> FRoot;
  std::string FXml;
};

}  // namespace rtl
