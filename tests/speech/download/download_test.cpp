/*
 * Runs download_verified against a local server that plays back queued answers, and checks the
 * bytes, the progress reports and the error texts. A test goes through fetch, which queues one
 * answer and asks for it, or queues answers itself when the request differs. The progress callback
 * appends to `events`, which the tests then compare.
 */
#include "speech/download/download.h"

#include <gtest/gtest.h>

#include <cctype>

#include "ipc/result.h"
#include "net/loopback_server.h"

namespace brisel::speech {
namespace {

using testing::LoopbackServer;
using testing::ScriptedAnswer;

struct Event {
  std::uint64_t done, total;
  bool operator==(const Event&) const = default;
};

// `events` is not cleared between fetches, so a test that fetches twice sees the reports of both
// unless it clears them.
struct DownloadTest : ::testing::Test {
  LoopbackServer server;
  std::vector<Event> events;
  DownloadProgress record = [this](std::uint64_t done, std::uint64_t total) { events.push_back({done, total}); };

  Result<Bytes> fetch(const std::string& body, ScriptedAnswer answer,
                      std::optional<std::string> digest = {}, DownloadLimits limits = {}) {
    answer.body = body;
    server.answer(answer);
    // Without a digest given, the right one is computed from the body, so a failure then comes
    // from something else.
    const std::string expected = digest ? *digest : sha256_hex(Bytes(body.begin(), body.end()));
    return download_verified(server.base() + "/pkg.zip", expected, record, limits);
  }
};

TEST(DigestText, ToHexIsLowercaseHighHalfFirst) {
  EXPECT_EQ(to_hex({}), "");
  // 0x1a must give 1a and 0xa1 must give a1, which would show up swapped halves.
  const std::uint8_t bytes[] = {0x00, 0xff, 0x1a, 0xa1};
  EXPECT_EQ(to_hex(bytes), "00ff1aa1");
  EXPECT_EQ(sha256_hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(DownloadTest, AcceptsTheBytesWhenTheDigestMatches) {
  // One byte more than 512 KiB: 524288 bytes report nothing, the next byte brings the single
  // report.
  const std::string body(524289, 'v');
  auto got = fetch(body, ScriptedAnswer::text(200, ""));
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(std::string(got->begin(), got->end()), body);
  EXPECT_EQ(events, (std::vector<Event>{{524289, 524289}}));
  EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(DownloadTest, ProgressComesAfterEachFurtherHalfMebibyte) {
  ASSERT_TRUE(fetch(std::string(524288, 'v'), ScriptedAnswer::text(200, "")));
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(fetch(std::string(3u << 20, 'v'), ScriptedAnswer::text(200, "")));
  ASSERT_FALSE(events.empty());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].total, 3u << 20);
    // The first report is measured from zero, the later ones from the report before.
    EXPECT_GT(events[i].done - (i ? events[i - 1].done : 0), kProgressStep);
  }
}

TEST_F(DownloadTest, WithoutALengthTheTotalIsZero) {
  // Past one step of 524288 bytes but short of a second, so exactly one report comes.
  const std::string body(700000, 'n');
  auto got = fetch(body, ScriptedAnswer::unsized(200, ""));
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(got->size(), body.size());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].total, 0u);
}

// libcurl refuses such a header outright; the download asks again, reads to
// the end of the connection and counts the length as unknown.
TEST_F(DownloadTest, AMalformedLengthCountsAsUnknownAndTheDownloadGoesOn) {
  const std::string body(700000, 'm');
  for (std::string_view length : {"abc", "-5", "12a"}) {
    SCOPED_TRACE(length);
    events.clear();
    const std::size_t before = server.requests().size();
    ScriptedAnswer odd{ScriptedAnswer::Kind::Unsized, 200, body, {{"Content-Length", std::string(length)}, {"Connection", "close"}}, {}};
    // Queued twice: the first is used up by the refused request, the second by the repeat.
    server.answer(odd);
    server.answer(odd);
    auto got = download_verified(server.base() + "/pkg.zip", sha256_hex(Bytes(body.begin(), body.end())), record, {});
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(got->size(), body.size());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].total, 0u);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests.back().header("Connection"), "close");
  }
}

TEST_F(DownloadTest, FailuresAreReportedAndNothingIsKept) {
  const std::string body = "archive bytes";
  std::string upper = sha256_hex(Bytes(body.begin(), body.end()));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string altered = body;
  // Same length, one letter different, so the digest alone can tell.
  altered[0] = 'A';

  auto missing = fetch("no such file", ScriptedAnswer::text(404, ""));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().starts_with("OFFLINE: ")) << missing.error();

  auto changed = fetch(altered, ScriptedAnswer::text(200, ""), sha256_hex(Bytes(body.begin(), body.end())));
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error(), kDigestMismatch);
  EXPECT_EQ(kDigestMismatch.size(), 69u);

  // Digests are compared as lowercase text; the right digest in capitals is a mismatch.
  auto upper_case = fetch(body, ScriptedAnswer::text(200, ""), upper);
  ASSERT_FALSE(upper_case);
  EXPECT_EQ(upper_case.error(), kDigestMismatch);
}

// No answer is queued, and the empty request list proves that the check comes first.
TEST_F(DownloadTest, ADigestThatIsNotSetRefusesBeforeAnyRequest) {
  auto got = download_verified(server.base() + "/pkg.zip", "", record);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), kDigestNotSet);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownloadTest, OversizedDownloadsAreCutOff) {
  DownloadLimits small;
  small.max_bytes = 100000;
  // The announced size can be refused from the header; the unsized answer has to be stopped while
  // its bytes are counted.
  auto announced = fetch(std::string(200000, 'x'), ScriptedAnswer::text(200, ""), std::nullopt, small);
  auto unannounced = fetch(std::string(200000, 'x'), ScriptedAnswer::unsized(200, ""), std::nullopt, small);
  for (const auto* got : {&announced, &unannounced}) {
    ASSERT_FALSE(*got);
    EXPECT_EQ(got->error(), kDownloadTooLarge);
  }
}

TEST_F(DownloadTest, AnAbsurdAnnouncedLengthIsRefusedWithoutReservingIt) {
  ScriptedAnswer lying = ScriptedAnswer::unsized(200, "");
  lying.headers.emplace_back("Content-Length", "99999999999999");
  // The digest that fetch computes fits the body, so the announced length alone causes the
  // refusal.
  auto got = fetch("short", lying);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), kDownloadTooLarge);
}

TEST_F(DownloadTest, AStalledTransferIsGivenUp) {
  DownloadLimits quick;
  quick.stall = std::chrono::seconds(1);
  server.answer(ScriptedAnswer::silence());
  // 64 letters pass the check for an unset digest, so the request is made and runs into the 1 s
  // stall limit.
  auto got = download_verified(server.base() + "/pkg.zip", std::string(64, 'a'), record, quick);
  ASSERT_FALSE(got);
  EXPECT_TRUE(got.error().starts_with("OFFLINE: ")) << got.error();
}

}  // namespace
}  // namespace brisel::speech
