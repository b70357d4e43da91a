#pragma once
// A JSON text the test expects to parse (a command's --json output, a document under
// test): the document, the test failed with the text when it does not parse.
#include <gtest/gtest.h>

#include <string>

#include "common/json/json_document.h"

namespace qx::test {

inline JsonDocument Parsed(const std::string& text) {
  JsonDocument document;
  EXPECT_TRUE(document.Parse(text)) << text;
  return document;
}

}  // namespace qx::test
