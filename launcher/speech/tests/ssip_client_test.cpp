// The pieces of the SSIP client that need no service: replies read from bytes in any pieces and refused as
// soon as they cannot be replies, the text of a message as it goes on the wire, and where the service is
// found from the user's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech_address.h"
#include "ssip_reply_reader.h"
#include "ssip_session.h"

namespace {

using State = SsipReplyReader::State;

struct ReplyCase {
    const char* name;
    std::string bytes;
    State state;
    int code;                        // when complete
    std::vector<std::string> lines;  // when complete
    size_t taken;                    // bytes the reply took (the rest belongs to what follows)
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

const std::string kQueued = "225-21\r\n225 OK MESSAGE QUEUED\r\n";

const ReplyCase kReplies[] = {
    {"one line", "208 OK CLIENT NAME SET\r\n", State::Complete, 208, {"OK CLIENT NAME SET"}, 24},
    {"two lines", kQueued, State::Complete, 225, {"21", "OK MESSAGE QUEUED"}, kQueued.size()},
    {"an error reply", "401 ERR MISSING PARAMETER\r\n", State::Complete, 401, {"ERR MISSING PARAMETER"}, 27},
    {"the next reply is left", "210 OK CANCELED\r\n230 OK", State::Complete, 210, {"OK CANCELED"}, 17},
    {"cut short", "225-21\r\n225 OK MES", State::Incomplete, 0, {}, 18},
    {"an empty text", "200 \r\n", State::Complete, 200, {""}, 6},
    {"no code", "hello there\r\n", State::Garbage, 0, {}, 13},
    {"picture bytes", "\x89PNG\r\n\x1a\n", State::Garbage, 0, {}, 6},
    {"a code without separator", "2000\r\n", State::Garbage, 0, {}, 6},
    {"a code starting with zero", "099 OK\r\n", State::Garbage, 0, {}, 8},
    {"a bare line feed", "200 OK\n", State::Garbage, 0, {}, 7},
    {"a zero byte", std::string("200 O\0K\r\n", 9), State::Garbage, 0, {}, 6},
    {"the code changes", "225-21\r\n226 OK\r\n", State::Garbage, 0, {}, 16},
};

class SsipReplyReading : public testing::TestWithParam<ReplyCase> {};

TEST_P(SsipReplyReading, WholeOrInAnyTwoPiecesTheSame) {
    const ReplyCase& c = GetParam();
    for (size_t split = 0; split <= c.bytes.size(); ++split) {
        SCOPED_TRACE("split at " + std::to_string(split));
        SsipReplyReader reader;
        size_t taken = reader.feed(c.bytes.data(), split);
        if (reader.state() == State::Incomplete) taken += reader.feed(c.bytes.data() + split, c.bytes.size() - split);
        ASSERT_EQ(reader.state(), c.state) << reader.fault();
        EXPECT_EQ(taken, c.taken);
        if (c.state == State::Complete) {
            EXPECT_EQ(reader.reply().code, c.code);
            EXPECT_EQ(reader.reply().lines, c.lines);
        }
        if (c.state == State::Garbage) {
            EXPECT_FALSE(reader.fault().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ssip, SsipReplyReading, testing::ValuesIn(kReplies),
                         [](const testing::TestParamInfo<ReplyCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// A flood is refused within one line's length, whatever its shape, and nothing after it is taken.
TEST(SsipReplyReader, AFloodIsRefusedWithinOneLineOrOneReply) {
    std::string longLine(10 << 20, 'x');
    std::string endlessReply;
    while (endlessReply.size() < (1 << 20)) endlessReply += "200-more\r\n";
    for (const std::string* flood : {&longLine, &endlessReply}) {
        SsipReplyReader reader;
        const size_t taken = reader.feed(flood->data(), flood->size());
        EXPECT_EQ(reader.state(), State::Garbage);
        EXPECT_LE(taken, SsipReplyReader::kMaxLineLength * SsipReplyReader::kMaxLines);
        EXPECT_EQ(reader.feed(flood->data(), flood->size()), 0u);
        reader.reset();
        EXPECT_EQ(reader.state(), State::Incomplete);
    }
}

TEST(SsipMessageBody, LinesEndInCrLfLeadingDotsAreDoubledAndALoneDotEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"ゲーム", "ゲーム\r\n.\r\n"},
        {".", "..\r\n.\r\n"},
        {"a\nb", "a\r\nb\r\n.\r\n"},
        {"a\r\n.\r\nb", "a\r\n..\r\nb\r\n.\r\n"},  // a dot line inside cannot end the message early
        {"...x", "....x\r\n.\r\n"},
        {"", "\r\n.\r\n"},
    };
    for (const auto& [text, body] : cases) EXPECT_EQ(ssipMessageBody(text), body) << text;
}

struct AddressCase {
    const char* setting;  // SPEECHD_ADDRESS, null when not set
    const char* runtimeDir;
    const char* expected;  // describe(), or null when refused
};

TEST(SpeechAddress, FromTheUsersSettingOrTheDefaultSocket) {
    const AddressCase cases[] = {
        {nullptr, "/run/user/1000", "unix_socket:/run/user/1000/speech-dispatcher/speechd.sock"},
        {"", "/run/user/1000", "unix_socket:/run/user/1000/speech-dispatcher/speechd.sock"},
        {nullptr, nullptr, "unix_socket:/home/u/.cache/speech-dispatcher/speechd.sock"},
        {"unix_socket:/tmp/s.sock", "/run/user/1000", "unix_socket:/tmp/s.sock"},
        {"unix_socket", "/run/user/7", "unix_socket:/run/user/7/speech-dispatcher/speechd.sock"},
        {"unix_socket:/a:b", nullptr, "unix_socket:/a:b"},  // a colon in the path is the path's
        {"inet_socket:127.0.0.1:6561", nullptr, "inet_socket:127.0.0.1:6561"},
        {"inet_socket:speech.local", nullptr, "inet_socket:speech.local:6560"},
        {"inet_socket", nullptr, "inet_socket:127.0.0.1:6560"},
        {"inet_socket:::1", nullptr, "inet_socket:::1:6560"},
        {"inet_socket:host:0", nullptr, nullptr},
        {"inet_socket:host:65536", nullptr, nullptr},
        {"inet_socket:host:6x", nullptr, nullptr},
        {"inet_socket:host:", nullptr, nullptr},
        {"tcp:host:6560", nullptr, nullptr},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(not set)");
        SpeechEnvironment env;
        env.address = c.setting;
        env.runtimeDir = c.runtimeDir;
        env.home = "/home/u";
        std::string error;
        const auto address = speechAddress(env, error);
        if (c.expected) {
            ASSERT_TRUE(address) << error;
            EXPECT_EQ(address->describe(), c.expected);
        } else {
            EXPECT_FALSE(address);
            EXPECT_NE(error.find("SPEECHD_ADDRESS"), std::string::npos) << error;
        }
    }
}

TEST(SpeechAddress, TheServiceIsStartedForItsOwnSocketAndNeverOnAnotherHost) {
    SpeechEnvironment env;
    env.runtimeDir = "/run/user/1000";
    std::string error;
    EXPECT_EQ(speechSpawnCommand(*speechAddress(env, error), env),
              (std::vector<std::string>{"speech-dispatcher", "--spawn", "--communication-method", "unix_socket",
                                        "--socket-path", "/run/user/1000/speech-dispatcher/speechd.sock"}));
    env.spawnCommand = "/opt/speech/bin/speechd";
    env.address = "inet_socket:localhost:7000";
    EXPECT_EQ(speechSpawnCommand(*speechAddress(env, error), env),
              (std::vector<std::string>{"/opt/speech/bin/speechd", "--spawn", "--communication-method", "inet_socket",
                                        "--port", "7000"}));
    env.address = "inet_socket:192.0.2.7:6560";
    EXPECT_TRUE(speechSpawnCommand(*speechAddress(env, error), env).empty());
}

}  // namespace
