// The speaker against a stand-in speech service on a private socket: what reaches the service and in
// which order, a service that hangs, none at all, one that goes away and comes back.
#include "speech_dispatcher_speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fake_speech_service.h"
#include "test_files.h"

namespace {

using Record = std::vector<std::string>;

int linesIn(const std::ostringstream& log) {
    const std::string text = log.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void waitOutRetryPeriod() {
    std::this_thread::sleep_for(SpeechDispatcherSpeaker::kRetryPeriod + std::chrono::milliseconds(100));
}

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
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK ゲーム", "CANCEL", "CANCEL", "SPEAK 終了", "CANCEL", "SPEAK .",
                                        "CANCEL", "SPEAK ステージ「草原」だけ"}));
    EXPECT_EQ(service.connections(), 1);
    EXPECT_EQ(log.str(), "");
    // The service can tell who speaks, and the texts come at the priority that lets a newer one replace them.
    const std::vector<std::string> commands = service.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(commands[0].find("CLIENT_NAME"), std::string::npos);
    EXPECT_NE(commands[0].find(":kel6:menu"), std::string::npos);
    EXPECT_NE(std::find(commands.begin(), commands.end(), "SET SELF PRIORITY TEXT"), commands.end());
}

TEST(SpeechDispatcherSpeaker, AHangingServiceNeverHoldsTheCallerAndOnlyTheLatestTextFollows) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    std::ostringstream log;
    SpeechDispatcherSpeaker speaker(log);
    speaker.say("warm-up");
    speaker.waitUntilIdle();
    ASSERT_EQ(service.record().size(), 2u);

    service.stall(true);
    speaker.say("item 1");
    ASSERT_TRUE(service.waitForRecord(3));  // its cut-off came; the thread now waits for an answer
    for (int k = 2; k <= 8; ++k) speaker.say("item " + std::to_string(k));  // each returns at once
    EXPECT_EQ(log.str(), "");
    std::this_thread::sleep_for(SpeechDispatcherSpeaker::kAnswerWait);
    speaker.say("item 9");  // the first request after the wait tells of it, once
    speaker.silence();
    speaker.say("item 10");
    EXPECT_EQ(linesIn(log), 1) << log.str();
    EXPECT_NE(log.str().find("does not answer"), std::string::npos) << log.str();
    service.stall(false);
    speaker.waitUntilIdle();
    EXPECT_EQ(service.record(),
              (Record{"CANCEL", "SPEAK warm-up", "CANCEL", "SPEAK item 1", "CANCEL", "SPEAK item 10"}));
}

TEST(SpeechDispatcherSpeaker, WithoutAServiceOneLineIsLoggedAndItIsTriedAgainAtMostOnceASecond) {
    TempFolder dir;
    const std::string socket = dir.file("speech.sock");
    useSpeechServiceAt("unix_socket:" + socket);
    std::ostringstream log;
    SpeechDispatcherSpeaker speaker(log);
    speaker.say("nobody hears this");
    speaker.waitUntilIdle();
    EXPECT_EQ(linesIn(log), 1) << log.str();
    EXPECT_EQ(log.str().rfind("kel6: no speech: ", 0), 0u) << log.str();

    FakeSpeechService service(socket);  // the service comes up
    speaker.say("too soon");            // within a second of the failed try: not tried again
    speaker.waitUntilIdle();
    EXPECT_EQ(service.connections(), 0);
    waitOutRetryPeriod();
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
    SpeechDispatcherSpeaker speaker(log);
    speaker.say("before");
    speaker.waitUntilIdle();
    waitOutRetryPeriod();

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
        speaker.say("終了");
    }  // the launcher ends right after its last item was chosen
    EXPECT_EQ(service.record(), (Record{"CANCEL", "SPEAK 終了"}));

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

TEST(SpeechDispatcherSpeaker, NothingHappensUntilTheFirstRequest) {
    TempFolder dir;
    FakeSpeechService service(dir.file("speech.sock"));
    useSpeechServiceAt(service.address());
    { SpeechDispatcherSpeaker speaker; }
    EXPECT_EQ(service.connections(), 0);
}

}  // namespace
