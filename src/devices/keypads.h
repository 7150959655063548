#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ui.h"
#include "scoring/scoring_session.h"

// The judges' keypads: their frames, their replies, and the cycle the recorder drives for each
// routine (present, call, collect, validate) with the presence polls and the display-text queue
// in between. The cycle is one object fed by the buttons, the replies and the clock; its host
// owns the ports, the entry panel and the windows.

namespace tw {

using KeypadClock = std::chrono::system_clock;
using KeypadTime = KeypadClock::time_point;

// The keypads of the event being scored: J judges a panel, P panels; three rows of keypads for
// a 3-panel event of two panels (the third row scores the elements).
struct KeypadLayout {
    int judges = 0;
    int panels = 0;
    bool threePanel = false;

    int Rows() const { return threePanel && panels == 2 ? 3 : panels; }
    int Count() const { return Rows() * judges; }
};

// Keypad k = r x J + j for row r (from 0) and judge j (from 1).
struct KeypadPlace {
    int row = 0;
    int judge = 1;
    bool operator==(const KeypadPlace&) const = default;
};
int KeypadOf(KeypadPlace place, int judges);
KeypadPlace PlaceOfKeypad(int keypad, int judges);

namespace keypad {
// STX written in octal, which never runs on into the digits after it.
inline constexpr std::string_view kScoreRequest = "SN0019\002323010000000003E80001XX.X";
inline constexpr std::string_view kAllowShutdown = "SK0002\00200";
inline constexpr int kDisplayWidth = 28;
inline constexpr int kQueueColumns = 18;  // the range, then keypads 1 to 17
}  // namespace keypad

// SOH, the first and last address, the address mode, `command` (with its data), EOT.
std::string KeypadFrame(int first, int last, char mode, std::string_view command);
// A display text: "ST", its length + 1 in four hex digits, STX, the text.
std::string DisplayCommand(std::string_view text);
// The display text trimmed and cut or padded to the keypads' 28 characters.
std::string PaddedDisplay(std::string_view text);
std::string WithBlockCheck(std::string_view frame);

struct KeypadReply {
    enum class Kind { None, Battery, Score, Acknowledged, Error };
    Kind kind = Kind::None;
    int keypad = 0;
    std::string value;  // battery percentage or the trimmed mark
};
KeypadReply ReadKeypadReply(std::string_view frame);

enum class KeypadButton { None, Call, Cancel, Validate, Present, Recall1, RecallAll, Failed, Edit };

struct KeypadButtons {
    bool call = false, cancel = false, validate = false, recall1 = false, recallAll = false,
         present = false, failed = false, edit = false;
    KeypadButton focus = KeypadButton::None;
};

// What the cycle needs of the program around it.
class KeypadHost {
public:
    virtual ~KeypadHost() = default;
    virtual KeypadTime Now() = 0;
    // To the secondary port when it is open, then to the primary.
    virtual void Write(std::string_view bytes) = 0;
    virtual void Log(const std::string& line) = 0;
    // The entry panel in use; `edit` changes its marks as the scoring page takes device input.
    virtual ScoreEntryPanel& Boxes() = 0;
    virtual void EditBoxes(const std::function<void()>& edit) { edit(); }
    virtual std::string EventText() = 0;
    // Start order and name of the selected scoring row.
    virtual std::string RoutineOrder() = 0;
    virtual std::string RoutineName() = 0;
    // The recall dialog: the chosen line, none on Cancel.
    virtual std::optional<int> ChooseRecall(const std::vector<std::string>& lines) = 0;
    // `store`: the 3-panel store rather than the commit of the classic panel; with advance.
    virtual void CommitRow(bool store) = 0;
    // The selected row's stored marks back into the panel.
    virtual void ReloadRow() = 0;
    virtual void FocusBox(BoxRef box) = 0;
    // Buttons, focus, battery meter or box colours changed.
    virtual void Changed() = 0;
    // Score, penalty and time boxes in (true) or out of the tab order.
    virtual void BoxesInTabOrder(bool) {}
    virtual void TogglePulse() {}
};

class KeypadCycle {
public:
    KeypadCycle(KeypadHost& host, Ui& ui) : host_(host), ui_(ui) {}

    void SetLayout(KeypadLayout layout) { layout_ = layout; }
    const KeypadLayout& Layout() const { return layout_; }
    bool Cabled() const { return cabled_; }

    // The primary port opened (mode 0 wireless, 1 cabled) or is about to close / closed.
    void Connected(bool cabled);
    void BeforeDisconnect();
    void Disconnected();
    bool IsConnected() const { return connected_; }

    void Welcome();
    void AllowShutdown();
    // "Present" (n = 0) or its menu's "Score #n".
    void Present(int n);
    // "Call Judges" (s = 0) or its menu's "Score #s".
    void Call(int s);
    void Cancel();
    void RecallOne();
    void RecallAll();
    void Validate();
    void Failed();
    void Edit();

    // One frame cut by the serial layer while the keypads are connected.
    void Reply(std::string_view frame);
    // Fires the timers that are due and sends the paced frames whose time has come.
    void Advance();

    // The lines of the recall dialog for the boxes in scope.
    std::vector<std::string> RecallLines() const;
    // The boxes the operations address, and the keypad of each.
    std::vector<BoxRef> Scope() const;
    int KeypadOfBox(BoxRef box) const;
    int First() const;
    int Last() const { return layout_.Count(); }
    int ScoreNumber() const { return presentTag_; }

    const KeypadButtons& Buttons() const { return buttons_; }
    // The battery meter: row r (from 0), judge j; "NN%", "-1" or empty.
    const std::string& Meter(int row, int judge) const;
    bool Accepted(BoxRef box) const { return Slot(box).accepted; }
    bool Answered(BoxRef box) const { return Slot(box).answered; }
    // A box the keypads painted: yellow once a mark came, white again after "XX.X".
    enum class Look { Typed, Yellow, White };
    Look BoxLook(BoxRef box) const { return Slot(box).look; }
    // The row shown changed: the colours are the panel's again.
    void RowShown();
    bool Busy() const { return busy_ || !paced_.empty(); }
    int QueueRow() const { return queueRow_; }
    const std::vector<std::array<std::string, keypad::kQueueColumns>>& Queue() const {
        return queue_;
    }

    struct Timer {
        std::chrono::milliseconds interval;
        bool running = false;
        KeypadTime due{};
        int tag = 0;
    };
    const Timer& AliveTimer() const { return alive_; }
    const Timer& DataEntryTimer() const { return dataEntry_; }
    const Timer& NextMessageTimer() const { return nextMessage_; }
    const Timer& ConfirmTimer() const { return confirm_; }

    // The timers' handlers, each run by Advance when due.
    void PollKeypadsAlive();
    void DataEntryTick();
    void NextMessageTick();
    void ConfirmTick();

private:
    struct SlotState {
        KeypadTime lastSeen{};  // the epoch: never
        bool accepted = false;
        bool answered = false;
        Look look = Look::Typed;
    };
    SlotState& Slot(BoxRef box) { return slots_[box.row - 1][box.slot - 1]; }
    const SlotState& Slot(BoxRef box) const { return slots_[box.row - 1][box.slot - 1]; }
    bool ThirdRowCall() const;
    bool NonWhite(BoxRef box) const;
    BoxRef ReplyBox(int keypad) const;

    void SendKeypadFrame(int first, int last, std::string_view command, char mode);
    void WriteNow(const std::string& frame, const std::string& line);
    void WritePaced(const std::string& frame);
    void PresentTo(int n, int first, int last, bool keepButtons);
    void CallJudges();
    void PollThirdRowAlive();
    void CheckAllScoresIn();
    void AskScoreAgain(int keypad);
    void SendClearScreen(int first, int last);
    void MarkSilent(std::int64_t limit);
    void EmptyQueue();
    void SendQueued(std::string& cell);

    void Start(Timer& timer);
    void Stop(Timer& timer) { timer.running = false; }
    // Holds the alive and data-entry timers while a sequence is sent, then lets those that ran
    // go on.
    struct Pause {
        explicit Pause(KeypadCycle& cycle);
        ~Pause();
        KeypadCycle& cycle;
        bool alive, dataEntry;
    };
    std::string Time() const;
    std::string& MeterCell(int row, int judge);

    KeypadHost& host_;
    Ui& ui_;
    KeypadLayout layout_;
    bool connected_ = false;
    bool cabled_ = false;
    bool busy_ = false;
    int presentTag_ = 0;  // the score number S
    int callTag_ = 0;     // 1: the next call sends no "CS"
    KeypadButtons buttons_;
    std::array<std::array<SlotState, 8>, ScoreEntryPanel::kRows> slots_{};
    std::vector<std::string> meter_;
    std::vector<std::array<std::string, keypad::kQueueColumns>> queue_{1};
    int queueRow_ = 0;
    // Cabled frames go out 50 ms apart; each waits for its time here.
    struct Paced {
        KeypadTime due;
        std::string frame;
    };
    std::deque<Paced> paced_;
    KeypadTime pacedFree_{};  // the next paced frame goes out no sooner
    Timer alive_{std::chrono::milliseconds(10000)};
    Timer dataEntry_{std::chrono::milliseconds(1000)};
    Timer nextMessage_{std::chrono::milliseconds(1000)};
    Timer confirm_{std::chrono::milliseconds(2500)};
};

}  // namespace tw
