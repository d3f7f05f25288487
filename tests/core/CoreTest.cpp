/*
 * Checks the core helpers one by one, without an engine or a scene: the script-like value and its
 * JSON, reference counting, log redaction, the module cache, the factory registry, the clock,
 * random numbers and the frame inbox. Most tests run a table of inputs against expected results.
 * Lifetime tests use a small counted object that reports its own destruction, so a leak or a
 * double release appears as a wrong number. The log test swaps the process's log sink for a
 * capturing one and has to restore it afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/ModuleCache.h"
#include "core/Random.h"
#include "core/Value.h"

using namespace core;

namespace {

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// object must stay where it is until the destructor puts the previous sink back. The destructor
// also clears the secret literals, which would otherwise go on redacting text in later tests.
struct CapturedLog {
    std::vector<std::string> lines;
    LogSink previous;
    CapturedLog() {
        previous = setLogSink([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    ~CapturedLog() { setLogSink(previous); clearSecretLiterals(); }
};

// Adds one to the caller's counter when it is destroyed, so that counter has to outlive the last
// reference to the probe.
struct Probe : Ref {
    explicit Probe(int* deaths) : deaths(deaths) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

}  // namespace

// Only nil, false and JSON null are falsy in this table; 0 and the empty text are truthy. A text
// counts as a number when all of it is one apart from blanks around it: " 3.5 " gives 3.5, while
// "12abc" gives nothing.
TEST(Value, ConversionsFollowScriptRules) {
    struct Case { Value v; bool truthy; std::optional<double> number; std::string text; };
    std::vector<Case> cases = {
        {Value(), false, std::nullopt, ""},
        {Value(false), false, std::nullopt, "false"},
        {Value(0), true, 0.0, "0"},
        {Value(""), true, std::nullopt, ""},
        {Value("12"), true, 12.0, "12"},
        {Value(" 3.5 "), true, 3.5, " 3.5 "},
        {Value("12abc"), true, std::nullopt, "12abc"},
        {Value(2.0), true, 2.0, "2"},
        {Value(Json::parse(R"("7")")), true, 7.0, "7"},
        {Value(Json()), false, std::nullopt, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].v.truthy(), cases[i].truthy);
        EXPECT_EQ(cases[i].v.number(), cases[i].number);
        EXPECT_EQ(cases[i].v.toText(), cases[i].text);
    }
    EXPECT_EQ(Value("42").toInt(), 42);
    // The argument is the fallback for a value that is no number. Asking for an argument past the
    // end of the list gives nil and does not fail.
    EXPECT_EQ(Value("x").toInt(-1), -1);
    const Args one{1};
    EXPECT_TRUE(arg(one, 3).isNil());
}

TEST(Value, JsonIsSharedNotCopied) {
    auto j = std::make_shared<const Json>(Json::parse(R"({"IsSuccess":true,"Message":"ok"})"));
    Value v(j);
    // Comparing addresses proves that the value holds the very document it was given; equal
    // content alone would also pass for a copy.
    EXPECT_EQ(v.sharedJson().get(), j.get());
    EXPECT_TRUE(jsonTruthy(member(v.json(), "IsSuccess")));
    EXPECT_TRUE(isAbsent(member(v.json(), "ErrorCode")));
    EXPECT_FALSE(parseJson("{not json").has_value());
}

// Every kind a value can hold, including a scalar and a text whose JSON was
// asked for, copied, moved and assigned over every other kind.
TEST(Value, CopiesMovesAndAssignmentsKeepWhatIsHeld) {
    int deaths = 0;
    auto probe = make<Probe>(&deaths);
    // Builds a fresh list on each call, so targets can be overwritten while the originals stay as
    // they were. The object entries of all lists share one probe, which is why its reference count
    // can be checked at the end.
    const auto kinds = [&] {
        std::vector<Value> v = {Value(), Value(true), Value(-7), Value(2.5), Value("short"),
                                Value(std::string(64, 'x')), Value(Json::parse(R"({"a":[1,2]})")),
                                Value(probe), Value(12), Value("34")};
        v[8].json();  // a scalar and a text holding their JSON
        v[9].json();
        return v;
    };
    const std::vector<Value> originals = kinds();
    for (size_t i = 0; i < originals.size(); ++i) {
        SCOPED_TRACE(i);
        const Value& original = originals[i];
        Value copy(original);
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.type(), original.type());
        EXPECT_EQ(copy.toText(), original.toText());
        Value moved(std::move(copy));
        EXPECT_EQ(moved, original);
        EXPECT_TRUE(copy.isNil());  // NOLINT(bugprone-use-after-move): moved-from is nil
        for (size_t k = 0; k < originals.size(); ++k) {
            SCOPED_TRACE(k);
            // Entry k is overwritten by copying and the entry after it by moving, with the last
            // wrapping round to the first. Over the whole loop each kind is therefore replaced by
            // each kind in both ways, its own kind included.
            std::vector<Value> targets = kinds();
            targets[k] = original;
            EXPECT_EQ(targets[k], original);
            Value source(original);
            targets[(k + 1) % targets.size()] = std::move(source);
            EXPECT_EQ(targets[(k + 1) % targets.size()], original);
            EXPECT_TRUE(source.isNil());  // NOLINT(bugprone-use-after-move)
        }
    }
    // The copies and target lists are gone by now. A forgotten release would leave the count above
    // 2, and one release too many would leave it below or destroy the probe.
    EXPECT_EQ(probe->referenceCount(), 2);  // probe and originals[7]
    EXPECT_EQ(deaths, 0);
}

TEST(Value, AnObjectIsCountedOncePerValueAndFreedWithTheLast) {
    int deaths = 0;
    Value v(make<Probe>(&deaths));
    Probe* p = v.as<Probe>();
    ASSERT_NE(p, nullptr);
    // The handle returned by make was a temporary and is gone after the statement, so the value is
    // the sole owner.
    EXPECT_EQ(p->referenceCount(), 1);
    Value copy = v;
    EXPECT_EQ(p->referenceCount(), 2);
    Value moved = std::move(copy);
    EXPECT_EQ(p->referenceCount(), 2);
    Value& self = v;  // assigning a value to itself keeps it
    // If assignment released the old content before taking the new, assigning a value to itself
    // could lose the object. The count stays at 2, for v and moved.
    v = self;
    v = std::move(self);
    EXPECT_EQ(v.object(), p);
    EXPECT_EQ(p->referenceCount(), 2);
    // The two remaining owners take other content, a number and a text, and the second of these
    // releases destroys the probe exactly once.
    v = 3;
    moved = Value("gone");
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(v.object(), nullptr);

    // A value taken from inside the object it replaces outlives that object.
    struct Holder : Ref {
        Value inner;
    };
    // Assigning to outer frees the holder, and the source of the assignment lives inside that
    // holder. The new content must be secured before the old is released, or the text would be
    // read from freed memory. The raw holder pointer must not be used after the assignment.
    for (bool byMove : {false, true}) {
        auto* holder = new Holder;
        holder->inner = Value(std::string(40, 'y'));
        Value outer(holder);
        if (byMove) outer = std::move(holder->inner);
        else outer = holder->inner;
        EXPECT_EQ(outer.toText(), std::string(40, 'y'));
    }
}

// json() hands out a reference: for a scalar or a text it is converted once
// and stays while the value lives, and the value still reads as before.
TEST(Value, TheJsonOfAScalarOrTextIsKeptAndTheValueReadsTheSame) {
    for (Value v : {Value(true), Value(7), Value(2.5), Value("12"), Value(std::string(40, '9'))}) {
        SCOPED_TRACE(v.toText());
        // The copy is taken before any JSON is asked for, so it shows how the value read before
        // the conversion.
        const Value before = v;
        const Json& j = v.json();
        EXPECT_EQ(&v.json(), &j);
        EXPECT_EQ(v.sharedJson().get(), &j);
        EXPECT_EQ(v.type(), before.type());
        EXPECT_EQ(v.toText(), before.toText());
        EXPECT_EQ(v.number(), before.number());
        EXPECT_EQ(v, before);
        EXPECT_EQ(j, before.json());
    }
    // Conversion keeps the kind: the number 7 becomes a JSON number and the text "7" a JSON
    // string. Nil reads as JSON null through json() but has no shared document to hand out.
    const Value seven(7), text("7"), nil;
    EXPECT_EQ(seven.json(), Json(7));
    EXPECT_TRUE(text.json().is_string());
    EXPECT_TRUE(nil.json().is_null());
    EXPECT_EQ(Value().sharedJson(), nullptr);
}

TEST(JsonLimits, DeepOrHugeTextIsRefusedWithAReasonAndNeverCrashes) {
    // Repeats the opening and closing parts depth times each; an empty closing part gives a text
    // that is cut short. The 100000 nested objects have no innermost value and are malformed too,
    // yet the expected reason is the depth.
    const auto nested = [](size_t depth, const std::string& open, const std::string& close) {
        std::string t;
        for (size_t i = 0; i < depth; ++i) t += open;
        for (size_t i = 0; i < depth; ++i) t += close;
        return t;
    };
    struct Case { std::string text; bool decoded; const char* why; };
    const Case cases[] = {
        {nested(kJsonMaxDepth, "[", "]"), true, ""},
        {nested(kJsonMaxDepth + 1, "[", "]"), false, "nested deeper"},
        {nested(100000, "{\"a\":", "}"), false, "nested deeper"},
        {nested(100000, "[", ""), false, "nested deeper"},  // cut short as well
        {"[\"" + nested(100000, "[", "]") + "\"]", true, ""},  // brackets inside a text do not nest
        {"[\"\\\"" + nested(300, "[", "") + "\"]", true, ""},  // nor after an escaped quote
        {std::string(kJsonMaxBytes + 1, ' '), false, "bytes"},
        {"{not json", false, "parse"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(parseJson(c.text, &why).has_value(), c.decoded) << c.text.substr(0, 40);
        // An empty expected reason is found in any text, so the accepted cases ask nothing of the
        // message.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// The strict reading gives nothing for a fraction or for a number outside low to high. The lenient
// one takes no range and cuts the fraction off, so 1.5 gives 1 and -1 stays -1 where the strict
// range starts at 0. It falls back to -99 when the input is no number or does not fit 64 bits, as
// with 9223372036854775808.0, one above the largest.
TEST(JsonWhole, OnlyWholeNumbersInRangeBecomeIntegers) {
    struct Case { Json j; int64_t low, high; std::optional<int64_t> whole; int64_t lenient; };
    const Case cases[] = {
        {Json(7), INT64_MIN, INT64_MAX, 7, 7},
        {Json("12"), INT64_MIN, INT64_MAX, 12, 12},
        {Json(" -3 "), INT64_MIN, INT64_MAX, -3, -3},
        {Json(2.0), INT64_MIN, INT64_MAX, 2, 2},
        {Json("9007199254740993"), INT64_MIN, INT64_MAX, 9007199254740993, 9007199254740993},  // past 2^53, exact
        {Json(1.5), INT64_MIN, INT64_MAX, std::nullopt, 1},
        {Json("1.5"), INT64_MIN, INT64_MAX, std::nullopt, 1},
        {Json(1e300), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json("1e300"), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json(-1e19), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json(9223372036854775808.0), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json(uint64_t{18446744073709551615u}), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json("99999999999999999999"), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json(-1), 0, INT64_MAX, std::nullopt, -1},
        {Json(int64_t{0x100000000}), 0, 0xffffffff, std::nullopt, 0x100000000},
        {Json("nan"), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json(true), INT64_MIN, INT64_MAX, std::nullopt, -99},
        {Json(), INT64_MIN, INT64_MAX, std::nullopt, -99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonWhole(c.j, c.low, c.high), c.whole) << c.j.dump();
        EXPECT_EQ(jsonInt(c.j, -99), c.lenient) << c.j.dump();
    }
    EXPECT_EQ(parseWhole("1e300"), std::nullopt);
    EXPECT_EQ(parseWhole("1001"), 1001);
}

TEST(Ref, WeakHandleSeesDestruction) {
    int deaths = 0;
    WeakRef<Probe> weak;
    {
        RefPtr<Probe> strong = make<Probe>(&deaths);
        weak = WeakRef<Probe>(strong);
        Value held(strong);
        // The strong handle and the value count; the weak handle does not, so the probe dies at
        // the end of the block.
        EXPECT_EQ(strong->referenceCount(), 2);
        EXPECT_TRUE(weak.lock());
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(weak.lock());
}

TEST(Log, SecretsAreRedactedBeforePrinting) {
    CapturedLog log;
    addSecretLiteral("s3cr3t-salt-value");
    // The key is filled in by the format, so its redaction shows that the finished line is
    // searched, not just the pattern. Doubled braces in the JSON line below are the format's way
    // of writing single ones.
    GC_LOG("GET http://h/api?UserID=7&SessionKey={}&Nick=a", "ABCDEF0123456789");
    GC_LOG("body Key=abcd1234&SignKey=ffee&x=1");
    GC_LOG(R"({{"password":"hunter22","token": "tok-9","name":"bob"}})");
    GC_LOG("salt is s3cr3t-salt-value here");
    GC_LOG("Authorization: Bearer-xyz");
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_EQ(log.lines[0], "GET http://h/api?UserID=7&SessionKey=***&Nick=a");
    EXPECT_EQ(log.lines[1], "body Key=***&SignKey=***&x=1");
    EXPECT_EQ(log.lines[2], R"({"password":"***","token": "***","name":"bob"})");
    EXPECT_EQ(log.lines[3], "salt is *** here");
    EXPECT_EQ(log.lines[4], "Authorization: ***");
}

TEST(ModuleCache, PurgeDropsExactlyMatchingNames) {
    // Declared before the cache because locals are destroyed in reverse order: modules still
    // loaded at the end add to this counter while the cache goes down.
    int deaths = 0;
    ModuleCache cache;
    for (const char* n : {"marlinor.Hall.HallInit", "marlinor/Game/GameInit", "hall.uibehave_3.ui.LoginScene", "Marlinor.upper"})
        cache.define(n, [&deaths] { return RefPtr<Ref>(new Probe(&deaths)); });
    for (const auto& n : {"marlinor.Hall.HallInit", "marlinor/Game/GameInit", "hall.uibehave_3.ui.LoginScene", "Marlinor.upper"})
        ASSERT_TRUE(cache.require(n));
    auto first = cache.require("hall.uibehave_3.ui.LoginScene");
    EXPECT_EQ(cache.require("hall.uibehave_3.ui.LoginScene"), first);  // made once

    // The prefix matches names separated by dots as well as slashes, but with exact case, so
    // "Marlinor.upper" stays. Purging drops the made objects and keeps the definitions, which is
    // why a later require can make one again.
    EXPECT_EQ(cache.purge("marlinor"), 2u);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(cache.loadedNames(), (std::vector<std::string>{"Marlinor.upper", "hall.uibehave_3.ui.LoginScene"}));
    EXPECT_TRUE(cache.require("marlinor.Hall.HallInit"));  // made afresh on the next require
    EXPECT_FALSE(cache.require("unknown.Module"));
}

TEST(Registry, UnknownNameCreatesNothing) {
    FactoryRegistry<std::string, int> reg;
    reg.add("LayerShop", [](int page) { return "shop:" + std::to_string(page); });
    EXPECT_EQ(reg.create("LayerShop", 2), "shop:2");
    // Names are matched exactly and with case. An unknown one yields an empty result of the
    // factory's type, here the empty string.
    EXPECT_EQ(reg.create("../LayerShop", 2), "");
    EXPECT_FALSE(reg.has("layershop"));
}

TEST(Clock, ManualWallClockMovesWithFrames) {
    Clock c;
    // 2026-03-01 12:00:00 UTC, far enough from midnight for any time zone offset of a few hours
    c.setEpochMillis(1772366400000);
    EXPECT_EQ(c.epochSeconds(), 1772366400);
    c.tick(1.5);
    EXPECT_EQ(c.epochMillis(), 1772366401500);
    EXPECT_EQ(c.dateText("%Y"), "2026");
    EXPECT_EQ(c.localDateX().size(), 8u);  // MM/DD/YY
    EXPECT_EQ(c.localDateYmd().size(), 8u);
    EXPECT_EQ(Clock::calendarDaysBetween(1772366400, 1772366400 + 86400 * 3), 3);
}

TEST(Random, SeededAndBounded) {
    Random a(7), b(7);
    for (int i = 0; i < 200; ++i) {
        int64_t v = a.between(1, 100);
        // Equal seeds must give equal sequences, so both generators have to be drawn from in step.
        EXPECT_EQ(v, b.between(1, 100));
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 100);
    }
    std::string h = a.hex(32, true);
    // The length asked for counts hex digits, not bytes, and the flag selects upper case.
    EXPECT_EQ(h.size(), 32u);
    EXPECT_EQ(h.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(FrameInbox, TasksPostedWhileDeliveringWaitForTheNextFrame) {
    core::FrameInbox inbox;
    std::vector<std::string> seen;
    int polls = 0;
    int poller = inbox.addPoller([&] { ++polls; });
    inbox.post([&] {
        seen.push_back("a");
        inbox.post([&] { seen.push_back("c"); });
    });
    inbox.post([&] { seen.push_back("b"); });
    // The first delivery runs "a" and "b"; "c" is posted while "a" runs and is left for the
    // second. The poller runs once in the first delivery and is removed before the second, so
    // polls ends at 1.
    inbox.deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    inbox.removePoller(poller);
    inbox.deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(polls, 1);
}
