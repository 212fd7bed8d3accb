// The speaker against a stand-in speech service on a private socket: what reaches the service and in
// which order, a service that hangs, none at all, one that goes away and comes back, one that babbles,
// floods, closes every connection or has crashed.
#include "speech_dispatcher_speaker.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_speech_service.h"
#include "kel6_test_files.h"

namespace {

using Record = std::vector<std::string>;

int linesIn(const std::ostringstream& log) {
    const std::string text = log.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A socket file nobody listens at any more, as a crashed service leaves it: connecting is refused.
void leaveDeadSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// The speaker's clock, moved on by the test: a retry period passes without being waited out. Read on the
// speaker's thread.
class TestClock {
public:
    SpeechDispatcherSpeaker::Clock reader() {
        return [this] { return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks_)); };
    }
    void passRetryPeriod() {
        ticks_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(SpeechDispatcherSpeaker::kRetryPeriod)
                      .count();
    }

private:
    std::atomic<std::chrono::steady_clock::rep> ticks_{0};
};

TEST(SpeechDispatcherSpeaker, EveryTextReachesTheServiceInOrderEachAfterACutOff) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    std::ostringstream log;
    SpeechDispatcherSpeaker speaker(log);
    for (const char* text : {"ゲーム", "", "終了", ".", "ステージ「草原」だけ"}) {
        if (*text) {
            speaker.say(text);
        } else {
            speaker.silence();
        }
        speaker.waitUntilIdle();
    }
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK ゲーム", "CANCEL", "CANCEL", "SPEAK しゅうりょう", "CANCEL",
                                        "SPEAK .", "CANCEL", "SPEAK ステージ「そうげん」だけ"}));
    EXPECT_EQ(service.connections(), 1);
    EXPECT_EQ(log.str(), "");
    // The service can tell who speaks, and the texts come at the priority that lets a newer one replace them.
    const std::vector<std::string> commands = service.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(commands[0].find("CLIENT_NAME"), std::string::npos);
    EXPECT_NE(commands[0].find(":kel6:menu"), std::string::npos);
    EXPECT_NE(std::find(commands.begin(), commands.end(), "SET SELF PRIORITY TEXT"), commands.end());
}

// The language goes before the first Japanese text of each connection (a new connection starts in the user's own
// language again); a text in Latin letters sets none.
TEST(SpeechDispatcherSpeaker, JapaneseTextsAreSaidInJapaneseWithoutTheUsersSettings) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    std::ostringstream log;
    TestClock clock;
    SpeechDispatcherSpeaker speaker(log, {}, clock.reader());
    auto sayAll = [&speaker](std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            speaker.say(text);
            speaker.waitUntilIdle();
        }
    };
    sayAll({"OK", "あそぶ", "ｹﾞｰﾑ", "Mozart"});
    clock.passRetryPeriod();
    service.dropConnections();  // restarted
    sayAll({"ステージ", "おわり"});

    std::vector<std::string> heard;  // the language lines and the texts, in order
    for (const std::string& line : service.commands()) {
        if (line.find("LANGUAGE") != std::string::npos || line == "SPEAK") heard.push_back(line);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"SPEAK", "SET self LANGUAGE ja", "SPEAK", "SPEAK", "SPEAK",
                                               "SET self LANGUAGE ja", "SPEAK", "SPEAK"}));
    EXPECT_EQ(service.record().back(), "SPEAK おわり");
    EXPECT_EQ(service.connections(), 2);
}

// A menu's kanji are read when it comes up, and its texts go in their readings; with MeCab hidden they go as
// written, and the log says once what to install.
TEST(SpeechDispatcherSpeaker, KanjiGoAsTheirReadingAndAsWrittenWithoutMecab) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "MeCab hidden" : "MeCab installed");
        TempFolder dir;
        FakeSpeechService service(dir.file("speech.sock"));
        useSpeechServiceAt(service.address());
        std::ostringstream log;
        {
            SpeechDispatcherSpeaker speaker(log, hidden ? MecabPlace{"libmecab-hidden.so.2"} : MecabPlace{});
            speaker.prepare({"草原", "音楽を聞く"});
            for (const char* text : {"草原", "音楽を聞く", "草原"}) {
                speaker.say(text);
                speaker.waitUntilIdle();
            }
        }
        const Record spoken =
            hidden ? Record{"CANCEL", "SPEAK 草原", "CANCEL", "SPEAK 音楽を聞く", "CANCEL", "SPEAK 草原"}
                   : Record{"CANCEL", "SPEAK そうげん", "CANCEL", "SPEAK おんがくをきく", "CANCEL", "SPEAK そうげん"};
        EXPECT_EQ(service.record(), spoken);
        const std::vector<std::string> commands = service.commands();
        const auto language = std::find(commands.begin(), commands.end(), "SET self LANGUAGE ja");
        EXPECT_LT(language - commands.begin(), std::find(commands.begin(), commands.end(), "SPEAK") - commands.begin());
        EXPECT_EQ(linesIn(log), hidden ? 1 : 0) << log.str();
        if (hidden) {
            EXPECT_NE(log.str().find("mecab-ipadic-utf8"), std::string::npos) << log.str();
        }
    }
}

TEST(SpeechDispatcherSpeaker, AHangingServiceNeverHoldsTheCallerAndOnlyTheLatestTextFollows) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    std::ostringstream log;
    TestClock clock;
    SpeechDispatcherSpeaker speaker(log, {}, clock.reader());
    speaker.say("warm-up");
    speaker.waitUntilIdle();
    ASSERT_EQ(service.record().size(), 2u);

    service.stall(true);
    speaker.say("item 1");
    ASSERT_TRUE(service.waitForRecord(3));  // its cut-off came; the thread now waits for an answer
    for (int k = 2; k <= 8; ++k) speaker.say("item " + std::to_string(k));  // each returns at once
    speaker.waitUntilIdle();  // the wait for an answer has its limit: the thread gave up and hung up
    EXPECT_EQ(linesIn(log), 1) << log.str();
    EXPECT_NE(log.str().find("does not answer"), std::string::npos) << log.str();

    service.stall(false);
    clock.passRetryPeriod();
    speaker.say("item 9");
    speaker.say("item 10");
    speaker.waitUntilIdle();
    const Record record = service.record();
    ASSERT_GE(record.size(), 5u);
    EXPECT_EQ(Record(record.begin(), record.begin() + 3), (Record{"CANCEL", "SPEAK warm-up", "CANCEL"}));
    EXPECT_EQ(record.back(), "SPEAK item 10");
    EXPECT_EQ(std::count(record.begin(), record.end(), "SPEAK item 1"), 0) << "said after the service hung";
    EXPECT_EQ(linesIn(log), 1) << log.str();
}

// Whatever a broken or hostile service does, every request returns at once, the thread comes back within
// its limits, the log has one line, and speech comes back with a working service.
struct HostileCase {
    const char* name;
    FakeSpeechService::Behaviour behaviour;
    bool dead;           // nothing listens at the socket (the service crashed and left it behind)
    const char* logged;  // words of the one log line
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileSpeechService : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileSpeechService, CostsOneLogLineAndSpeechComesBack) {
    const HostileCase& c = GetParam();
    TempFolder dir;
    const std::string socket = dir.file("speech.sock");
    std::optional<FakeSpeechService> service;
    if (c.dead) {
        leaveDeadSocket(socket);
    } else {
        service.emplace(socket);
        service->behave(c.behaviour);
    }
    useSpeechServiceAt("unix_socket:" + socket);
    std::ostringstream log;
    TestClock clock;
    SpeechDispatcherSpeaker speaker(log, {}, clock.reader());
    for (int round = 0; round < 3; ++round) {
        for (int k = 1; k <= 20; ++k) speaker.say("item " + std::to_string(k));
        speaker.waitUntilIdle();
        clock.passRetryPeriod();  // so that every round connects again
    }
    EXPECT_EQ(linesIn(log), 1) << log.str();
    EXPECT_NE(log.str().find(c.logged), std::string::npos) << log.str();

    if (c.dead) {
        ::unlink(socket.c_str());
        service.emplace(socket);
    } else {
        service->behave(FakeSpeechService::Behaviour::Answers);
    }
    speaker.say("back");
    speaker.waitUntilIdle();
    ASSERT_FALSE(service->record().empty());
    EXPECT_EQ(service->record().back(), "SPEAK back");
}

INSTANTIATE_TEST_SUITE_P(
    SpeechDispatcherSpeaker, HostileSpeechService,
    testing::Values(HostileCase{"garbage", FakeSpeechService::Behaviour::AnswersGarbage, false, "not SSIP"},
                    HostileCase{"flood", FakeSpeechService::Behaviour::Floods, false, "not SSIP"},
                    HostileCase{"closes", FakeSpeechService::Behaviour::ClosesOnRequest, false, "lost"},
                    HostileCase{"crashed", FakeSpeechService::Behaviour::Answers, true, "cannot be reached"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(SpeechDispatcherSpeaker, WithoutAServiceOneLineIsLoggedAndItIsTriedAgainAtMostOnceASecond) {
    TempFolder dir;
    const std::string socket = dir.file("speech.sock");
    useSpeechServiceAt("unix_socket:" + socket);
    std::ostringstream log;
    TestClock clock;
    SpeechDispatcherSpeaker speaker(log, {}, clock.reader());
    speaker.say("nobody hears this");
    speaker.waitUntilIdle();
    EXPECT_EQ(linesIn(log), 1) << log.str();
    EXPECT_EQ(log.str().rfind("kel6: no speech: ", 0), 0u) << log.str();

    FakeSpeechService service(socket);  // the service comes up
    speaker.say("too soon");            // within a second of the failed try: not tried again
    speaker.waitUntilIdle();
    EXPECT_EQ(service.connections(), 0);
    clock.passRetryPeriod();
    speaker.say("heard");
    speaker.waitUntilIdle();
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK heard"}));
    EXPECT_EQ(linesIn(log), 1) << log.str();
}

TEST(SpeechDispatcherSpeaker, ALostConnectionIsLoggedOnceAndTheTextGoesOverANewOne) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    std::ostringstream log;
    TestClock clock;
    SpeechDispatcherSpeaker speaker(log, {}, clock.reader());
    speaker.say("before");
    speaker.waitUntilIdle();
    clock.passRetryPeriod();

    service.dropConnections();  // restarted
    speaker.say("after");
    speaker.waitUntilIdle();
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK before", "CANCEL", "SPEAK after"}));
    EXPECT_EQ(service.connections(), 2);
    EXPECT_EQ(linesIn(log), 1) << log.str();
    EXPECT_NE(log.str().find("lost"), std::string::npos) << log.str();
}

TEST(SpeechDispatcherSpeaker, TheLastWordsReachTheServiceAndAHangingOneDoesNotHoldTheEnd) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    {
        SpeechDispatcherSpeaker speaker;
        speaker.say("終了");  // read on the spot: no menu prepared it
    }                         // the launcher ends right after its last item was chosen
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK しゅうりょう"}));

    {
        SpeechDispatcherSpeaker speaker;
        speaker.say("connect");
        speaker.waitUntilIdle();
        service.stall(true);
        speaker.say("never answered");
        ASSERT_TRUE(service.waitForRecord(5));
    }  // returns: the thread held by the call is left to end when the service answers
    service.stall(false);

    FakeSpeechService mute(dir.file("mute.sock"));
    useSpeechServiceAt(mute.address());
    mute.stall(true);
    {
        SpeechDispatcherSpeaker speaker;
        speaker.say("hello?");  // the connection is taken, its first command never answered
    }                           // returns all the same
    EXPECT_EQ(mute.connections(), 1);
}

// Not running yet: the service is started for its socket the way screen readers start it, at most once in
// kStartPeriod, and a starter that never returns is killed after kStartWait.
TEST(SpeechDispatcherSpeaker, AMissingServiceIsStartedForItsSocketAndAStarterThatHangsIsKilled) {
    TempFolder dir;
    const std::string socket = dir.file("speech.sock");
    const std::string starter = dir.file("start-speech");
    writeBytes(starter, "#!/bin/sh\necho \"$@\" >> " + dir.file("started") + "\n");
    ASSERT_EQ(::chmod(starter.c_str(), 0700), 0);
    useSpeechServiceAt("unix_socket:" + socket);
    ::setenv("SPEECHD_CMD", starter.c_str(), 1);
    {
        std::ostringstream log;
        TestClock clock;
        SpeechDispatcherSpeaker speaker(log, {}, clock.reader());
        for (int attempt = 0; attempt < 2; ++attempt) {
            speaker.say("anyone?");
            speaker.waitUntilIdle();
            clock.passRetryPeriod();
        }
        EXPECT_EQ(readBytes(dir.file("started")),
                  "--spawn --communication-method unix_socket --socket-path " + socket + "\n");  // once
        EXPECT_EQ(linesIn(log), 1) << log.str();
    }

    writeBytes(starter, "#!/bin/sh\nexec sleep 600\n");
    std::ostringstream log;
    SpeechDispatcherSpeaker speaker(log);
    speaker.say("anyone?");
    speaker.waitUntilIdle();  // returns once the starter has had its time
    EXPECT_NE(log.str().find("did not return in time"), std::string::npos) << log.str();
    useSpeechServiceAt("unix_socket:" + socket);  // SPEECHD_CMD back to the tests' own
}

TEST(SpeechDispatcherSpeaker, NothingHappensUntilTheFirstRequest) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    { SpeechDispatcherSpeaker speaker; }
    EXPECT_EQ(service.connections(), 0);
}

}  // namespace
