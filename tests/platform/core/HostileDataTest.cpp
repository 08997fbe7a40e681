/*
 * Feeds broken and extreme data to the loaders for templates, JSON, fonts and settings, and checks
 * that they refuse or bound it. Templates are written into a resources folder private to the
 * process, then loaded through Resources and, in one valid case, built into an object.
 * HostileProbe supplies registered fields of several types for the bad values to land in. Values
 * just inside the limits are loaded too, so that a limit set too tight also fails.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/native/DesktopSdk.h"
#include "platform/ui/Font.h"
#include "support/TestEngine.h"

namespace {

class HostileProbe : public MonoBehaviour {
public:
    int hp = 0;
    float speed = 0;
    Quaternion turn;
    std::vector<int> list;
};

std::string Nested(int depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// An object with `depth` children each inside the last.
std::string NestedChildren(int depth) {
    // Each level adds an object and an array, so 100 children need 201 nested JSON levels counting
    // the leaf.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "leaf"})" + close;
}

// The fields text must not be empty, since it follows a comma.
std::string WithProbe(const std::string& fields) {
    return R"({"name": "Unit", "components": [{"type": "HostileProbe", )" + fields + "}]}";
}

} // namespace

KL_REGISTER(HostileProbe, MonoBehaviour) {
    t.Field("hp", &HostileProbe::hp)
        .Field("speed", &HostileProbe::speed)
        .Min(0)
        .Field("turn", &HostileProbe::turn)
        .Field("list", &HostileProbe::list);
}

class HostileDataTest : public EngineTest {
public:
    // Public because the case lambdas call it through a HostileDataTest&, which a derived test
    // class could not do with a protected member. The temporary stream closes at the end of the
    // statement, so the file is complete before it is loaded.
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(mResourceDir + "/Prefabs/" + name + ".json") << text;
    }

protected:
    void SetUp() override {
        // Set before the base SetUp so that the engine starts on this folder; the process id keeps
        // test processes running side by side apart.
        mResourceDir =
            (std::filesystem::temp_directory_path() / ("kl-hostile-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(mResourceDir + "/Prefabs");
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(mResourceDir);
    }
};

// Each template loads to a content error naming the file: no crash, no hang, no runaway memory.
TEST_F(HostileDataTest, HostileTemplatesAreContentErrorsNamingTheFile) {
    struct Case {
        const char* name;
        std::function<void(HostileDataTest&)> make;
        std::vector<std::string> fragments;
    };
    // The integers would look harmless if cut to 32 bits: 4294967303 would become 7, 4294967297
    // would become 1 and -2147483649 would become 2147483647. 1e39 is beyond the largest float,
    // about 3.4e38, and a quaternion of four zeros has no length to normalise by.
    const Case cases[] = {
        {"DeepChildren",
         [](HostileDataTest& t) { t.Put("DeepChildren", NestedChildren(50000)); },
         {"DeepChildren.json", "nested deeper"}},
        {"DeepField",
         [](HostileDataTest& t) { t.Put("DeepField", WithProbe(R"("speed": )" + Nested(100000))); },
         {"DeepField.json", "nested deeper"}},
        // 100 objects deep in each of three files, each nesting the next.
        {"Chain0",
         [](HostileDataTest& t) {
             for (int i = 0; i < 3; ++i) {
                 std::string body = NestedChildren(100);
                 // The first two files swap their leaf for a reference to the next, about 300
                 // objects deep in all. A depth of 100 is accepted by itself, so the depth has to
                 // be counted across files.
                 if (i < 2) {
                     std::string leaf = R"({"name": "leaf"})";
                     body.replace(body.find(leaf), leaf.size(),
                                  R"({"prefab": "Prefabs/Chain)" + std::to_string(i + 1) + "\"}");
                 }
                 t.Put("Chain" + std::to_string(i), body);
             }
         },
         {"Chain", "nested deeper than"}},
        // Each level holds the next one twice: 2^20 copies if nothing stops it.
        {"Twice0",
         [](HostileDataTest& t) {
             // The chain is only 20 files deep, so it is the object count that must stop it:
             // doubling per level gives 1048576 leaves against a limit of 100000.
             for (int i = 0; i < 20; ++i) {
                 std::string next = R"({"prefab": "Prefabs/Twice)" + std::to_string(i + 1) + "\"}";
                 t.Put("Twice" + std::to_string(i),
                       R"({"name": "L", "children": [)" + next + ", " + next + "]}");
             }
             t.Put("Twice20", R"({"name": "Leaf"})");
         },
         {"Twice0.json", "more than 100000 objects"}},
        {"BigInt",
         [](HostileDataTest& t) { t.Put("BigInt", WithProbe(R"("hp": 4294967303)")); },
         {"BigInt.json", "Unit", "hp", "4294967303"}},
        {"BigNegative",
         [](HostileDataTest& t) { t.Put("BigNegative", WithProbe(R"("hp": -2147483649)")); },
         {"BigNegative.json", "hp"}},
        {"ListInt",
         [](HostileDataTest& t) { t.Put("ListInt", WithProbe(R"("list": [1, 4294967297])")); },
         {"ListInt.json", "list"}},
        {"HugeFloat",
         [](HostileDataTest& t) { t.Put("HugeFloat", WithProbe(R"("speed": 1e39)")); },
         {"HugeFloat.json", "speed", "finite"}},
        {"ZeroQuaternion",
         [](HostileDataTest& t) { t.Put("ZeroQuaternion", WithProbe(R"("turn": [0, 0, 0, 0])")); },
         {"ZeroQuaternion.json", "turn"}},
        {"HugeEuler",
         [](HostileDataTest& t) { t.Put("HugeEuler", WithProbe(R"("turn": [1e39, 0, 0])")); },
         {"HugeEuler.json", "turn"}},
        {"NegativeScale",
         [](HostileDataTest& t) {
             t.Put("NegativeScale", R"({"name": "U", "transform": {"scale": [1, -1, 1]}})");
         },
         {"NegativeScale.json", "transform.scale"}},
        {"HugeLayer",
         [](HostileDataTest& t) { t.Put("HugeLayer", R"({"name": "U", "layer": 4294967297})"); },
         {"HugeLayer.json", "layer"}},
    };
    for (const Case& c : cases) {
        c.make(*this);
        // Drops earlier warnings, so that the single line required below comes from this load.
        TakeWarnings();
        EXPECT_FALSE(Resources::Load<Prefab>(std::string("Prefabs/") + c.name)) << c.name;
        auto lines = TakeWarnings();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        for (const auto& f : c.fragments)
            EXPECT_NE(lines[0].find(f), std::string::npos) << c.name << ": " << lines[0];
        Relaunch();
    }
}

TEST_F(HostileDataTest, TemplatesWithinTheLimitsStillLoad) {
    Put("Deep", NestedChildren(100));
    // The integers are the lowest and highest an int can hold, and the speed is just below the
    // largest float.
    Put("Probe",
        WithProbe(R"("hp": -2147483648, "speed": 3.4e38, "turn": [0, 0, 0, 2], "list": [2147483647])"));
    auto deep = Resources::Load<Prefab>("Prefabs/Deep");
    ASSERT_TRUE(deep);
    auto probe = Resources::Load<Prefab>("Prefabs/Probe");
    ASSERT_TRUE(probe);
    std::string error;
    auto go = probe->Build(error);
    ASSERT_TRUE(go) << error;
    auto* p = go->GetComponent<HostileProbe>();
    EXPECT_EQ(p->hp, INT_MIN);
    // The turn given as [0, 0, 0, 2] is scaled to length 1, so w comes back as 1.
    EXPECT_NEAR(p->turn.w, 1, 1e-6);
}

TEST_F(HostileDataTest, NestingLimitHoldsOutsideStringsOnly) {
    std::string error;
    EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)));
    // The 100000 brackets stand inside a string and count for nothing. The escaped quote after
    // them must not end the string, or the bracket following it would be taken as structure.
    EXPECT_TRUE(ParseJson("[\"" + std::string(100000, '[') + "\\\"]\"]"));
}

TEST_F(HostileDataTest, DamagedFontFilesDoNotLoad) {
    std::string font = Font::kDefaultPath;
    std::string bytes;
    {
        std::ifstream in(font, std::ios::binary);
        if (!in) GTEST_SKIP() << "the interface font is not installed";
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string garbage = bytes.substr(0, 12);
    for (size_t i = 12; i < 200000; ++i)
        garbage.push_back(static_cast<char>((i * 2654435761u) >> 13));
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated to 4 KB", bytes.substr(0, 4096)},
        {"garbage after its header", garbage},
    };
    for (const auto& [what, content] : cases) {
        std::string path = mDataDir + "/font.ttc";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        std::string error;
        auto loaded = Font::Load(path, 0, error);
        // A face may survive garbage in tables it never needs; then glyphs must still be safe.
        if (loaded) {
            for (char32_t cp : {U'A', U'g', U'\u4e2d', U'?'})
                loaded->GetGlyph(cp, 32, false);
        } else {
            EXPECT_FALSE(error.empty()) << what;
        }
    }
    std::string error;
    EXPECT_FALSE(Font::Load(mDataDir + "/none.ttc", 0, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(HostileDataTest, StandInSettingsBeyondUseAreClamped) {
    std::ofstream(mResourceDir + "/" + DesktopSdk::SETTINGS_FILE)
        << R"({"interstitialFromLevel": 1e30, "videoSeconds": 1e300, "videoLoadSeconds": -1})";
    // The file is written after SetUp has started the engine, so a relaunch is needed for the
    // settings to be read.
    Relaunch();
    ASSERT_TRUE(DesktopSdk::Get());
    DesktopSdk::Settings s = DesktopSdk::Get()->GetSettings();
    // Values that are too large come down to their caps, 1000000 for the level and 86400 s (one
    // day) for the video, while the negative time falls back to the default. Each of the three
    // leaves a log line naming its key.
    EXPECT_EQ(s.interstitialFromLevel, 1000000);
    EXPECT_FLOAT_EQ(s.videoSeconds, 86400);
    EXPECT_FLOAT_EQ(s.videoLoadSeconds, DesktopSdk::Settings{}.videoLoadSeconds);
    EXPECT_TRUE(Logged("interstitialFromLevel"));
    EXPECT_TRUE(Logged("videoSeconds"));
    EXPECT_TRUE(Logged("videoLoadSeconds"));
}
