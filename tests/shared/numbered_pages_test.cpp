// Numbered lists read a page at a time, and lists that become shorter while
// they are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/numbered_pages.h"

namespace vela {
namespace {

// A list of `count` entries "E1", "E2", ... that holds only `now` of them
// once its first page has ended (another copy shortened it, or made it
// longer). The log records the reads and the page ends in their order.
struct ChangingList {
  long count;
  long now;
  bool first_page_ended = false;
  std::vector<std::string> log = {};

  ListEntries entries() {
    return {count, [this](long first, long n) {
              log.push_back("read " + std::to_string(first) + "+" + std::to_string(n));
              const long held = first_page_ended ? now : count;
              std::vector<std::string> out;
              for (long k = first; k < first + n && k <= held; ++k) out.push_back("E" + std::to_string(k));
              return out;
            }};
  }
  // Lists to the end, asking for the next page at every page end but the last.
  void list_all() {
    long expected = 0;
    page_through(
        entries(),
        [&](long k, const std::string& entry) {
          EXPECT_EQ(k, ++expected);
          EXPECT_EQ(entry, "E" + std::to_string(k));
        },
        [&](long k, bool last_page) {
          log.push_back("end " + std::to_string(k) + (last_page ? " last" : ""));
          first_page_ended = true;
          return PageAnswer{last_page ? PageEnd::ended : PageEnd::next_page};
        });
  }
};

TEST(NumberedPages, EachPageIsReadWhenItIsShown) {
  ChangingList list{40, 40};
  list.list_all();
  EXPECT_EQ(list.log, (std::vector<std::string>{"read 1+19", "end 19", "read 20+19", "end 38", "read 39+2",
                                                "end 40 last"}));
}

TEST(NumberedPages, AListThatChangesBetweenPagesEndsWhereItNowEnds) {
  struct Case {
    long now;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      // Shortened into its second page: that page is the last.
      {25, {"read 1+19", "end 19", "read 20+19", "end 25 last"}},
      // Shortened to its first page: the page end comes again at once, as the last.
      {19, {"read 1+19", "end 19", "read 20+19", "end 19 last"}},
      {3, {"read 1+19", "end 19", "read 20+19", "end 19 last"}},
      // Longer now: the list still ends at the count it began with.
      {60, {"read 1+19", "end 19", "read 20+19", "end 38", "read 39+2", "end 40 last"}},
  };
  for (const Case& c : cases) {
    ChangingList list{40, c.now};
    list.list_all();
    EXPECT_EQ(list.log, c.log) << "now " << c.now;
  }
}

TEST(NumberedPages, AListWithNothingLeftEndsWithoutAPageEnd) {
  bool page_ended = false;
  const ListEntries gone{5, [](long, long) { return std::vector<std::string>{}; }};
  EXPECT_FALSE(page_through(
      gone, [](long, const std::string&) { ADD_FAILURE() << "nothing to show"; },
      [&](long, bool) {
        page_ended = true;
        return PageAnswer{};
      }));
  EXPECT_FALSE(page_ended);
}

TEST(NumberedPages, APageEndedEarlyIsFollowedFromTheNextEntry) {
  // A full screen ends a page after entry 4: the next page reads from 5 to
  // where a page of 19 ends, and the number chosen is returned.
  std::vector<std::string> reads;
  const ListEntries list{30, [&](long first, long n) {
                           reads.push_back(std::to_string(first) + "+" + std::to_string(n));
                           return std::vector<std::string>(static_cast<std::size_t>(n), "x");
                         }};
  std::vector<long> ends;
  const std::optional<long> chosen = page_through(
      list, [](long, const std::string&) {},
      [&](long k, bool) {
        ends.push_back(k);
        return ends.size() == 2 ? PageAnswer{PageEnd::chosen, 3} : PageAnswer{PageEnd::next_page};
      },
      [](long k) { return k == 4; });
  EXPECT_EQ(reads, (std::vector<std::string>{"1+19", "5+15"}));
  EXPECT_EQ(ends, (std::vector<long>{4, 19}));
  EXPECT_EQ(chosen, 3);
}

TEST(NumberedPages, HeldEntriesGiveWhatTheyHold) {
  const std::vector<std::string> names{"A", "B", "C"};
  const ListEntries held = held_entries(names);
  EXPECT_EQ(held.count, 3);
  EXPECT_EQ(held.read(2, 19), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(held.read(4, 19).empty());
}

}  // namespace
}  // namespace vela
