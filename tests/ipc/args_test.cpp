/*
 * Checks how JSON arguments become typed values, from single numbers up to whole request records.
 * The decode functions turn one value into a result or into a text that says what was expected and
 * what was found. ArgReader does this for the named arguments of a Call and keeps the first
 * failure, while the record decoders put the field's name in front of the text. The tests compare
 * complete error texts, so rewording a message means changing it here as well.
 */
#include "ipc/args.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ai/requests.h"
#include "layout/requests.h"
#include "tools/organizer_types.h"

namespace brisel {
namespace {

// The fixed name "cmd" is what the ArgReader error texts below quote.
Call call_with(Json args) {
  Call call;
  call.command = "cmd";
  call.args = std::move(args);
  return call;
}

TEST(DecodeTest, IntegersKeepToTheirRanges) {
  struct Case {
    Json value;
    // Whether each decoder accepts the value; a few decoded results are compared after the loop.
    bool index, int32, uint32;
  };
  // The rows sit around the limits: 4294967295 still fits uint32 and 4294967296 does not, while
  // int32 runs from -2147483648 to 2147483647. index takes both large values but no negative one.
  // A string, null or boolean is refused, even the text "1".
  const Case cases[] = {
      {0, true, true, true},
      {Json::parse("4294967295"), true, false, true},
      {Json::parse("4294967296"), true, false, false},
      {Json::parse("2147483647"), true, true, true},
      {Json::parse("-2147483648"), false, true, false},
      {Json::parse("-2147483649"), false, false, false},
      {Json::parse("-1"), false, true, false},
      {Json::parse("1.5"), false, false, false},
      {Json::parse("2.0"), false, false, false},  // an integer written as a fraction is not an integer
      {Json::parse("1e30"), false, false, false},
      {"1", false, false, false},
      {nullptr, false, false, false},
      {true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(to_text(c.value));
    EXPECT_EQ(decode::index(c.value).has_value(), c.index);
    EXPECT_EQ(decode::int32(c.value).has_value(), c.int32);
    EXPECT_EQ(decode::uint32(c.value).has_value(), c.uint32);
  }
  EXPECT_EQ(decode::int32(Json::parse("-2147483648")), -2147483648LL);
  // A double cannot hold this value exactly, so the match shows that large integers do not lose
  // digits on the way.
  EXPECT_EQ(decode::uint64(Json::parse("18446744073709551615")), 18446744073709551615ULL);
  EXPECT_EQ(decode::index(Json::parse("7")), 7u);
}

TEST(DecodeTest, NumbersTakeAnyJsonNumber) {
  // Whole numbers and fractions are both accepted here, unlike in the integer decoders, which
  // refuse even 2.0. These values are exact in binary, so plain equality is enough.
  EXPECT_EQ(decode::number(Json::parse("-3")), -3.0);
  EXPECT_EQ(decode::number(Json::parse("0.25")), 0.25);
  EXPECT_EQ(decode::float32(Json::parse("1.25")), 1.25f);
  EXPECT_EQ(decode::number("3").error(), "expected a number, found a string");
  EXPECT_EQ(decode::float32(nullptr).error(), "expected a number, found null");
}

TEST(DecodeTest, BytesAndHitRects) {
  EXPECT_EQ(decode::bytes(Json::parse("[0, 128, 255]")), (Bytes{0, 128, 255}));
  EXPECT_EQ(decode::bytes(Json::array()), Bytes{});
  // Positions in the error texts count from zero, so the -1 in second place is at position 1.
  EXPECT_EQ(decode::bytes(Json::parse("[1, -1]")).error(), "expected a byte from 0 to 255 at position 1, found -1");
  EXPECT_EQ(decode::bytes(Json::parse("[1.0]")).error(), "expected a byte from 0 to 255 at position 0, found 1.0");
  // The page sends a buffer as one Base64 text; anything else in a text is refused.
  EXPECT_EQ(decode::bytes("AAEC"), (Bytes{0, 1, 2}));
  // Four bytes are one full group of three plus one more byte, which is why this text ends in two
  // padding characters.
  EXPECT_EQ(decode::bytes("UklGRg=="), (Bytes{'R', 'I', 'F', 'F'}));
  EXPECT_EQ(decode::bytes(""), Bytes{});
  // In order: an incomplete group, data after padding, a space, a line break, too much padding,
  // and padding after a complete group.
  for (const char* bad : {"AAE", "AA=C", "AA C", "AAE\n", "A===", "AAEC="})
    EXPECT_EQ(decode::bytes(bad).error(), "expected bytes in Base64, found a string that is not Base64") << bad;
  // Past the largest buffer, neither form is decoded.
  const std::string too_long = "at most " + std::to_string(kMaxByteBuffer) + " bytes, found more";
  // Four Base64 characters carry three bytes. With a limit of 10, for example, three groups give 9
  // bytes and are accepted, while four give 12 and are refused. Dividing before multiplying keeps
  // both lengths a multiple of four, so the refused text fails for its size and not for its form.
  EXPECT_EQ(decode::bytes(std::string((kMaxByteBuffer / 3 + 1) * 4, 'A')).error(), too_long);
  EXPECT_TRUE(decode::bytes(std::string(kMaxByteBuffer / 3 * 4, 'A')));

  // Whole numbers, fractions and negatives may be mixed. A wrong number of items and a wrong item
  // have separate error texts.
  EXPECT_EQ(decode_hit_rect(Json::parse("[1, 2.5, -3, 4]")), (HitRect{1, 2.5, -3, 4}));
  EXPECT_EQ(decode_hit_rect(Json::parse("[1, 2, 3, 4, 5]")).error(),
            "expected an array of four numbers, found an array of 5 items");
  EXPECT_EQ(decode_hit_rect(Json::parse("[1, 2, \"3\", 4]")).error(),
            "expected a number at position 2, found a string");
  // An empty list is a valid value and not a failure.
  EXPECT_EQ(decode_hit_rects(Json::array()), std::vector<HitRect>{});
}

TEST(ArgReaderTest, OptionalArgumentsAndFirstFailure) {
  // Nothing reads "extra", which shows that an argument nobody asks for is not a failure.
  Call call = call_with({{"a", 1}, {"n", nullptr}, {"s", "x"}, {"extra", {1, 2}}});
  ArgReader r(call);
  EXPECT_EQ(r.opt_index("a"), 1u);
  // A null argument and an absent one both read as nullopt, and neither sets a failure.
  EXPECT_EQ(r.opt_index("n"), std::nullopt);
  EXPECT_EQ(r.opt_index("missing"), std::nullopt);
  EXPECT_EQ(r.text("s"), "x");
  EXPECT_FALSE(r.failure());

  EXPECT_EQ(r.boolean("s"), false);  // fails: a string
  EXPECT_EQ(r.text("s"), "");        // skipped after the failure
  // This key is missing, which would be a failure of its own, yet the text below still names `s`.
  // As later reads return plain defaults and keep the first failure, a caller can read several
  // arguments in a row and check once at the end.
  EXPECT_EQ(r.number("missing"), 0);
  ASSERT_TRUE(r.failure());
  EXPECT_EQ(r.failure()->error_text(), "invalid args `s` for command `cmd`: expected a boolean, found a string");
}

TEST(ArgReaderTest, ArgumentsThatAreNotAnObjectAreMissing) {
  // With null in place of an object there is nothing to look in: an optional read gives nullopt,
  // and a required one reports its key as missing, not as a wrong type.
  Call call = call_with(nullptr);
  ArgReader r(call);
  EXPECT_EQ(r.opt_text("a"), std::nullopt);
  r.text("a");
  EXPECT_EQ(r.failure()->error_text(), "command cmd missing required key a");
}

TEST(RecordTest, CompleteReqDefaultsAndFullForm) {
  // Holds just the required fields. The test then updates this same object twice, first with nulls
  // and then with values, so the order of the three parts matters.
  Json req = {{"provider", "gemini"}, {"model", "m"}, {"system", ""}, {"prompt", "p"}, {"json", false}};
  auto minimal = decode_complete_req(req);
  ASSERT_TRUE(minimal) << minimal.error();
  EXPECT_EQ(minimal->base_url, std::nullopt);
  EXPECT_EQ(minimal->max_tokens, 1024u);
  EXPECT_EQ(minimal->timeout, 60u);
  EXPECT_EQ(minimal->audio, std::nullopt);
  EXPECT_EQ(minimal->mime, "audio/wav");

  // For an optional field null counts as absent, so the defaults of 1024 tokens and "audio/wav"
  // apply again.
  req.update({{"base_url", nullptr}, {"max_tokens", nullptr}, {"timeout", nullptr}, {"audio", nullptr},
              {"mime", nullptr}});
  auto nulls = decode_complete_req(req);
  ASSERT_TRUE(nulls) << nulls.error();
  EXPECT_EQ(nulls->max_tokens, 1024u);
  EXPECT_EQ(nulls->mime, "audio/wav");

  // The audio is an array of numbers here, the other form that is accepted besides Base64 text.
  req.update({{"base_url", "http://localhost:1234/v1"}, {"max_tokens", 20}, {"timeout", 9}, {"audio", {82, 73}},
              {"mime", "audio/webm"}, {"json", true}});
  auto full = decode_complete_req(req);
  ASSERT_TRUE(full) << full.error();
  EXPECT_EQ(full->base_url, "http://localhost:1234/v1");
  EXPECT_EQ(full->max_tokens, 20u);
  EXPECT_EQ(full->timeout, 9u);
  EXPECT_EQ(full->audio, (Bytes{82, 73}));
  EXPECT_EQ(full->mime, "audio/webm");
  EXPECT_TRUE(full->json);
}

TEST(RecordTest, RecordFieldFailures) {
  // The cases below change one field of these records at a time, so the error can be traced to
  // that change.
  const Json complete = {{"provider", "gemini"}, {"model", "m"}, {"system", ""}, {"prompt", "p"}, {"json", false}};
  const Json transcribe = {{"provider", "openai"}, {"model", "whisper-1"}, {"audio", {1}}, {"mime", "audio/wav"}};
  const Json layout = {{"monitor", 0}, {"side", "top"}, {"mode", "floating"},
                       {"width", 720}, {"reserve", 0},  {"strip", false}};
  const Json popup = {{"kind", "menu"}, {"width", 240}, {"height", 300}, {"pad", 12}, {"side", "left"}};
  struct Case {
    std::string name;
    Result<bool> result;
    std::string error;
  };
  // The decoders return different types. This keeps the error and replaces the value with true, so
  // one table can hold them all.
  auto ok = [](auto decoded) -> Result<bool> {
    if (!decoded) return std::unexpected(decoded.error());
    return true;
  };
  // Works on a copy, so the base records stay as they are. Removal needs the special text
  // "<erase>" because null is itself a value under test.
  auto with = [](Json base, Json changes) {
    for (auto& [k, v] : changes.items()) {
      if (v == "<erase>")
        base.erase(k);
      else
        base[k] = v;
    }
    return base;
  };
  // A missing field and a field of the wrong type have different texts. 4294967296 is one more
  // than an unsigned 32-bit integer can hold, and "RIF" is one character short of a Base64 group.
  // A null mime is refused in a transcribe request, although a complete request takes it as the
  // default.
  const Case cases[] = {
      {"complete without json", ok(decode_complete_req(with(complete, {{"json", "<erase>"}}))), "missing field `json`"},
      {"complete max_tokens too big", ok(decode_complete_req(with(complete, {{"max_tokens", 4294967296LL}}))),
       "field `max_tokens`: expected an unsigned 32-bit integer, found 4294967296"},
      {"complete audio of text", ok(decode_complete_req(with(complete, {{"audio", "RIF"}}))),
       "field `audio`: expected bytes in Base64, found a string that is not Base64"},
      {"complete audio of a number", ok(decode_complete_req(with(complete, {{"audio", 7}}))),
       "field `audio`: expected an array of bytes, found 7"},
      {"transcribe without audio", ok(decode_transcribe_req(with(transcribe, {{"audio", "<erase>"}}))),
       "missing field `audio`"},
      {"transcribe mime null", ok(decode_transcribe_req(with(transcribe, {{"mime", nullptr}}))),
       "field `mime`: expected a string, found null"},
      {"layout monitor -1", ok(decode_panel_layout(with(layout, {{"monitor", -1}}))),
       "field `monitor`: expected a non-negative integer, found -1"},
      {"layout height text", ok(decode_panel_layout(with(layout, {{"height", "560"}}))),
       "field `height`: expected a number, found a string"},
      {"popup anchor of three", ok(decode_popup_req(with(popup, {{"anchor", {1, 2, 3}}}))),
       "field `anchor`: expected an array of four numbers, found an array of 3 items"},
      {"popup without side", ok(decode_popup_req(with(popup, {{"side", "<erase>"}}))), "missing field `side`"},
      {"move as text", ok(decode_move("a")), "expected an object, found a string"},
  };
  for (const Case& c : cases) {
    // Has to stop the test, because error() may only be read when the result holds no value.
    ASSERT_FALSE(c.result) << c.name;
    EXPECT_EQ(c.result.error(), c.error) << c.name;
  }

  auto layout_ok = decode_panel_layout(layout);
  ASSERT_TRUE(layout_ok);
  EXPECT_EQ(layout_ok->height, std::nullopt);
  // Four numbers make a valid anchor, and the unknown field is ignored.
  auto popup_ok = decode_popup_req(with(popup, {{"anchor", {10, 20, 30, 40}}, {"unknown", 1}}));
  ASSERT_TRUE(popup_ok);
  EXPECT_EQ(popup_ok->anchor, (HitRect{10, 20, 30, 40}));
}

TEST(RecordTest, MoveReadsAnyKeyOrderAndWritesFromToCategory) {
  auto move =
      decode_move(Json::parse(R"({"category":"Imágenes","extra":1,"to":"/d/Imágenes/a.png","from":"/d/a.png"})"));
  ASSERT_TRUE(move) << move.error();
  EXPECT_EQ(*move, (Move{"/d/a.png", "/d/Imágenes/a.png", "Imágenes"}));
  // The keys come out in this order whatever order they arrived in, and "extra" is gone.
  EXPECT_EQ(to_text(OrderedJson(*move)), R"({"from":"/d/a.png","to":"/d/Imágenes/a.png","category":"Imágenes"})");
}

}  // namespace
}  // namespace brisel
