/*
 * Tests ParseLeadingInt, StepNumberText and SearchPublicAddress. SearchPublicAddress asks numbered
 * services in turn and stops at the first answer that is non-empty after being passed through the
 * box callback and read back.
 */
#include "common/ui/number_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/public_address_search.h"

namespace qx {
namespace {

struct IntCase {
  const char* text;
  int value;
};

class LeadingInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(LeadingInt, TextThatIsNotANumberIsZero) { EXPECT_EQ(ParseLeadingInt(GetParam().text), GetParam().value); }

// Leading spaces and a sign are accepted, and parsing stops at the first non-digit. Text without
// digits gives 0. Values beyond the int range clamp to INT_MAX or INT_MIN.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingInt,
                         ::testing::Values(IntCase{"", 0}, IntCase{"abc", 0}, IntCase{"12", 12}, IntCase{"12abc", 12},
                                           IntCase{"  -7", -7}, IntCase{"+5", 5}, IntCase{"-", 0},
                                           IntCase{"7000 ", 7000}, IntCase{"2147483647", INT_MAX},
                                           IntCase{"2147483648", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                                           IntCase{"-99999999999999999999", INT_MIN}));

TEST(StepNumberText, AddsOrSubtractsOne) {
  EXPECT_EQ(StepNumberText("7000", 1), "7001");
  EXPECT_EQ(StepNumberText("0", -1), "-1");
  EXPECT_EQ(StepNumberText("", 1), "1");
  EXPECT_EQ(StepNumberText("x", -1), "-1");
  // The text is parsed before stepping, so empty or non-numeric text steps from 0. INT_MAX stays
  // where it is instead of wrapping.
  EXPECT_EQ(StepNumberText("2147483647", 1), "2147483647");
}

TEST(SearchPublicAddress, StopsAtTheFirstServiceThatAnswers) {
  std::vector<int> asked;
  std::vector<std::string> shown;
  const auto result = SearchPublicAddress(
      [&](int service) {
        asked.push_back(service);
        return service == 2 ? std::string("203.0.113.9") : std::string();
      },
      [&](const std::string& text) {
        shown.push_back(text);
        return text;
      });
  EXPECT_EQ(result, "203.0.113.9");
  // Services 0 and 1 answer empty and are still shown. Service 2 ends the search.
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(shown, (std::vector<std::string>{"", "", "203.0.113.9"}));
}

TEST(SearchPublicAddress, NothingWhenAllEightFail) {
  int asked = 0;
  const auto result =
      SearchPublicAddress([&](int) { return ++asked, std::string(); }, [](const std::string& text) { return text; });
  EXPECT_FALSE(result);
  // All eight services are asked before the search gives up with no result.
  EXPECT_EQ(asked, 8);
}

TEST(SearchPublicAddress, TheBoxTextDecides) {
  // The box read back holds what decides, e.g. a box that refuses the text stays empty.
  const auto result = SearchPublicAddress([](int service) { return "answer" + std::to_string(service); },
                                          [](const std::string& text) { return text == "answer5" ? text : ""; });
  EXPECT_EQ(result, "answer5");
}

}  // namespace
}  // namespace qx
