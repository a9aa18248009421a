// The dynamic symbol table of the shared library, read with nm from binutils.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "CryptoTestSupport.h"

namespace brantel {
namespace {

// Runs nm over the library's dynamic table, defined symbols only, and reads each line as address,
// kind and name. Each symbol must be of kind "T", a global in the code section, and the set must
// equal the eleven names exactly, so both a missing export and any extra exported symbol fail the
// test.
TEST(BrantelSymbols, ExactlyTheElevenFunctionsAreExported) {
  const std::string table = crypto_test::RunCommand("nm -D --defined-only " + crypto_test::ShellQuote(BRANTEL_LIBRARY));
  std::set<std::string> names;
  std::istringstream lines(table);
  std::string address, kind, name;
  while (lines >> address >> kind >> name) {
    // The name is streamed with the failure so that an exported variable or other kind of symbol
    // is named.
    EXPECT_EQ(kind, "T") << name;
    names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"VKOAddPath", "VKOCompile", "VKOCompilerTest", "VKODecrypt", "VKODecryptStr",
                                          "VKOEncrypt", "VKOEncryptFiles", "VKOInternetConnection", "VKOLog",
                                          "VKORemovePath", "VKOUrlFileDateCompare"}));
}

}  // namespace
}  // namespace brantel
