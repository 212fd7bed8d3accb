// The virtual keyboard's event stream, written to a pipe in place of /dev/uinput: press, release and
// sync for each key, the launcher's own latch state, the code table, and the message when the device
// cannot be opened. (The kernel device itself is not here: what it does with the events is not tested.)
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "kel6_test_files.h"
#include "linux_platform.h"
#include "menu_definition.h"
#include "virtual_key_table.h"
#include "virtual_keyboard.h"

namespace {

// Stands in for the kernel's setup requests: takes down the keys declared, or refuses.
class RecordingSetup : public uinput::DeviceSetup {
public:
    RecordingSetup(std::vector<uint16_t>* declared, int* destroyed, bool refuse = false)
        : declared_(declared), destroyed_(destroyed), refuse_(refuse) {}
    bool create(int, const std::vector<uint16_t>& keys) override {
        if (refuse_) {
            errno = ENOTTY;
            return false;
        }
        *declared_ = keys;
        return true;
    }
    void destroy(int) override { ++*destroyed_; }

private:
    std::vector<uint16_t>* declared_;
    int* destroyed_;
    bool refuse_;
};

struct Event {
    uint16_t type, code;
    int32_t value;
    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os) { *os << "{" << e.type << ", " << e.code << ", " << e.value << "}"; }

std::vector<Event> press(uint16_t key) { return {{EV_KEY, key, 1}, {EV_SYN, SYN_REPORT, 0}}; }
std::vector<Event> release(uint16_t key) { return {{EV_KEY, key, 0}, {EV_SYN, SYN_REPORT, 0}}; }
std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Event> stroke(uint16_t key) { return press(key) + release(key); }

// A virtual keyboard whose device is the write end of a pipe; the test reads the records from the other
// end.
class VirtualKeyboardDouble : public testing::Test {
protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        readEnd_ = fds[0];
        ASSERT_EQ(::fcntl(readEnd_, F_SETFL, O_NONBLOCK), 0);
        keyboard = std::make_unique<VirtualKeyboard>(fds[1], std::make_unique<RecordingSetup>(&declared, &destroyed),
                                                     std::chrono::milliseconds(0));
    }
    void TearDown() override { ::close(readEnd_); }

    // The events written since the last call, decoded from whole input_event records.
    std::vector<Event> events() {
        std::string bytes;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(readEnd_, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
        EXPECT_EQ(bytes.size() % sizeof(input_event), 0u) << "a torn record";
        std::vector<Event> out;
        for (size_t at = 0; at + sizeof(input_event) <= bytes.size(); at += sizeof(input_event)) {
            input_event e;
            std::memcpy(&e, bytes.data() + at, sizeof e);
            out.push_back({e.type, e.code, e.value});
        }
        return out;
    }

    std::vector<uint16_t> declared;
    int destroyed = 0;
    std::unique_ptr<VirtualKeyboard> keyboard;

private:
    int readEnd_ = -1;
};

TEST_F(VirtualKeyboardDouble, AKeyStrokeIsAPressAndAReleaseEachFollowedByASync) {
    ASSERT_TRUE(keyboard->created());
    keyboard->keyStroke(65);
    EXPECT_EQ(events(), stroke(KEY_A));
    keyboard->keyStroke(1);     // the left mouse button: no key
    keyboard->keyStroke(0x2B);  // Execute: a key for X, none on a PC keyboard
    EXPECT_EQ(events(), std::vector<Event>{});
}

TEST_F(VirtualKeyboardDouble, TheShiftLatchIsKeptByTheKeyboardItself) {
    EXPECT_FALSE(keyboard->keyIsDown(16));
    keyboard->toggleKey(16);
    EXPECT_EQ(events(), press(KEY_LEFTSHIFT));
    EXPECT_TRUE(keyboard->keyIsDown(16));
    EXPECT_TRUE(keyboard->keyIsDown(160));   // the left Shift key
    EXPECT_FALSE(keyboard->keyIsDown(161));  // not the right one
    EXPECT_FALSE(keyboard->keyIsDown(18));
    keyboard->toggleKey(16);
    EXPECT_EQ(events(), release(KEY_LEFTSHIFT));
    EXPECT_FALSE(keyboard->keyIsDown(16));

    // The generic code releases whichever Shift key a latch holds.
    keyboard->toggleKey(161);
    EXPECT_TRUE(keyboard->keyIsDown(16));
    keyboard->toggleKey(16);
    EXPECT_EQ(events(), press(KEY_RIGHTSHIFT) + release(KEY_RIGHTSHIFT));

    // A stroke of a latched key lets it up, as on a real keyboard: the next latch presses it again.
    keyboard->toggleKey(18);
    keyboard->keyStroke(18);
    EXPECT_FALSE(keyboard->keyIsDown(18));
    keyboard->toggleKey(18);
    EXPECT_EQ(events(), press(KEY_LEFTALT) + stroke(KEY_LEFTALT) + press(KEY_LEFTALT));
}

// The same commands as on X: Shift latched around "keyasc 65" makes a capital A, "key 1" the digit key,
// "key" with two blanks the space bar, the Alt latch; "key_ch_ctrl" sends nothing.
TEST_F(VirtualKeyboardDouble, MenuCommandsReachTheKeyboardThroughTheLinuxPlatform) {
    LinuxPlatform platform(std::move(keyboard));
    TempFolder dir;
    writeSjisLines(dir.file("m.ini"), {"[DVC]", "\\1=*go", "\\2=key_ch_shift", "\\3=keyasc 65", "\\4=key_ch_shift",
                                       "\\5=key 1", "\\6=key  x", "\\7=key_ch_alt", "\\8=key_ch_ctrl", "\\9=return"});
    MenuDefinition menu(platform);
    menu.P_File = dir.file("m.ini");
    menu.INI_Load();
    ASSERT_TRUE(menu.F_Run("*go"));
    EXPECT_EQ(events(), press(KEY_LEFTSHIFT) + stroke(KEY_A) + release(KEY_LEFTSHIFT) + stroke(KEY_1) +
                            stroke(KEY_SPACE) + press(KEY_LEFTALT));
    EXPECT_TRUE(platform.keyIsDown(18));
    EXPECT_FALSE(platform.keyIsDown(16));
    EXPECT_FALSE(platform.keyIsDown(17));
    EXPECT_FALSE(platform.keyIsDown(400));
}

TEST_F(VirtualKeyboardDouble, TheDeviceDeclaresEveryKeyOfTheTableAndIsTakenForAKeyboard) {
    for (int code = 0; code <= 255; ++code) {
        if (uint16_t key = vk::inputCodeFor(code)) {
            EXPECT_TRUE(std::count(declared.begin(), declared.end(), key)) << "code " << code;
        }
    }
    // udev counts a device as a keyboard only when it has every key from Esc to S (codes 1 to 31).
    for (uint16_t key = KEY_ESC; key <= KEY_S; ++key) {
        EXPECT_TRUE(std::count(declared.begin(), declared.end(), key)) << "key " << key;
    }
    keyboard.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(VirtualKeyboard, ADeviceThatRefusesTheSetupGetsNoEvents) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    std::vector<uint16_t> declared;
    int destroyed = 0;
    {
        VirtualKeyboard keyboard(fds[1], std::make_unique<RecordingSetup>(&declared, &destroyed, true),
                                 std::chrono::milliseconds(0));
        EXPECT_FALSE(keyboard.created());
        keyboard.keyStroke(65);
        keyboard.toggleKey(16);
        EXPECT_FALSE(keyboard.keyIsDown(16));
    }
    char c;
    EXPECT_EQ(::read(fds[0], &c, 1), 0);  // nothing written, and the write end closed
    EXPECT_EQ(destroyed, 0);
    ::close(fds[0]);
}

// The two columns of the table: the X keysym and the input event code of the same key.
struct TableCase {
    int vk;
    uint16_t input;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << "vk " << c.vk; }

class VirtualKeyTable : public testing::TestWithParam<TableCase> {};

TEST_P(VirtualKeyTable, MapsTheCodeToTheKeyOfAPcKeyboard) {
    EXPECT_EQ(vk::inputCodeFor(GetParam().vk), GetParam().input);
    if (GetParam().input) {
        EXPECT_NE(vk::keysymFor(GetParam().vk), 0u) << "the X column lacks the key";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kel6Keys, VirtualKeyTable,
    testing::Values(TableCase{8, KEY_BACKSPACE}, TableCase{9, KEY_TAB}, TableCase{13, KEY_ENTER},
                    TableCase{16, KEY_LEFTSHIFT}, TableCase{17, KEY_LEFTCTRL}, TableCase{18, KEY_LEFTALT},
                    TableCase{27, KEY_ESC}, TableCase{32, KEY_SPACE}, TableCase{33, KEY_PAGEUP},
                    TableCase{37, KEY_LEFT}, TableCase{38, KEY_UP}, TableCase{39, KEY_RIGHT}, TableCase{40, KEY_DOWN},
                    TableCase{44, KEY_SYSRQ}, TableCase{46, KEY_DELETE}, TableCase{48, KEY_0}, TableCase{49, KEY_1},
                    TableCase{57, KEY_9},  // 0 comes after 9 there
                    TableCase{65, KEY_A}, TableCase{77, KEY_M}, TableCase{81, KEY_Q}, TableCase{90, KEY_Z},
                    TableCase{96, KEY_KP0}, TableCase{97, KEY_KP1}, TableCase{105, KEY_KP9},
                    TableCase{106, KEY_KPASTERISK}, TableCase{111, KEY_KPSLASH}, TableCase{112, KEY_F1},
                    TableCase{121, KEY_F10}, TableCase{122, KEY_F11}, TableCase{123, KEY_F12}, TableCase{124, KEY_F13},
                    TableCase{135, KEY_F24}, TableCase{160, KEY_LEFTSHIFT}, TableCase{161, KEY_RIGHTSHIFT},
                    TableCase{165, KEY_RIGHTALT}, TableCase{173, KEY_MUTE}, TableCase{186, KEY_SEMICOLON},
                    TableCase{189, KEY_MINUS}, TableCase{190, KEY_DOT}, TableCase{192, KEY_GRAVE},
                    TableCase{222, KEY_APOSTROPHE}, TableCase{226, KEY_102ND}, TableCase{244, KEY_ZENKAKUHANKAKU},
                    // no key on the virtual keyboard
                    TableCase{0, 0}, TableCase{1, 0}, TableCase{2, 0}, TableCase{7, 0}, TableCase{0x2B, 0},
                    TableCase{0xF0, 0}, TableCase{255, 0}, TableCase{-1, 0}, TableCase{256, 0}));

// The X column and the input column name keys for the same codes, except the few keys a PC keyboard
// lacks (Execute; 英数, which sits on Caps Lock there).
TEST(VirtualKeyTableColumns, NameKeysForTheSameCodes) {
    std::vector<int> onlyX;
    for (int code = 0; code <= 255; ++code) {
        EXPECT_FALSE(vk::inputCodeFor(code) && !vk::keysymFor(code)) << "code " << code << " has no X keysym";
        if (vk::keysymFor(code) && !vk::inputCodeFor(code)) onlyX.push_back(code);
    }
    EXPECT_EQ(onlyX, (std::vector<int>{0x2B, 0xF0}));
}

TEST(VirtualKeyboardOpen, ADeviceThatCannotBeOpenedGivesOneLineSayingWhatToDo) {
    std::ostringstream err;
    EXPECT_EQ(VirtualKeyboard::open("/nonexistent/uinput", err), nullptr);
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_NE(line.find("cannot open /nonexistent/uinput"), std::string::npos) << line;
    EXPECT_NE(line.find("No such file or directory"), std::string::npos) << line;
    EXPECT_NE(line.find("70-kel6-uinput.rules"), std::string::npos) << line;
    EXPECT_NE(line.find("Running on a desktop"), std::string::npos) << line;
    EXPECT_NE(line.find("KEL6_KEYS=xtest"), std::string::npos) << line;
}

TEST(VirtualKeyboardOpen, AFileThatIsNoUinputDeviceIsRefusedWithOneLine) {
    TempFolder dir;
    writeSjisLines(dir.file("not-a-device"), {""});
    std::ostringstream err;
    EXPECT_EQ(VirtualKeyboard::open(dir.file("not-a-device"), err), nullptr);
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_NE(line.find("does not make a virtual keyboard"), std::string::npos) << line;
    EXPECT_NE(line.find("70-kel6-uinput.rules"), std::string::npos) << line;
}

TEST(VirtualKeyboardOpen, WithoutAKeyboardTheKeysAreSkippedAndNothingIsHeld) {
    LinuxPlatform platform(std::unique_ptr<VirtualKeyboard>{});
    platform.keyStroke(65);
    platform.toggleKey(16);
    EXPECT_FALSE(platform.keyIsDown(16));
}

}  // namespace
