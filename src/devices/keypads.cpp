/*
 * Builds and parses the keypads' serial frames and runs the scoring cycle as a state machine
 * without threads of its own. The button methods, Reply and Advance all change the same slots,
 * button flags, timers and outgoing queues. A call sets presentTag_, which decides through
 * ThirdRowCall which keypads are addressed and which boxes take their marks. Outgoing frames take
 * one of three ways: written at once, paced 50 ms apart, or, for display texts in wireless mode,
 * kept in rows that NextMessageTick works through. Nothing timed happens unless Advance is called
 * regularly, and the layout must be set before Connected, which sizes the battery meter from it.
 */
#include "devices/keypads.h"

#include <algorithm>
#include <ctime>

#include "data/text_helpers.h"
#include "devices/consoles.h"
#include "devices/serial_frames.h"
#include "platform/convert/convert.h"
#include "reports/report_helpers.h"
#include "scoring/entry_panel.h"

namespace tw {

namespace {

constexpr auto kCabledPause = std::chrono::milliseconds(50);
// Column 0 of a queue row holds the frame as addressed, so 17 columns are left for copies to
// single keypads.
constexpr int kQueueKeypads = keypad::kQueueColumns - 1;

// Date-times compared in ten-thousandths of a day (8.64 s): how the keypads' silence is told.
std::int64_t SilenceUnits(KeypadTime time) {
    using namespace std::chrono;
    // Whole units only: a limit of 10 is passed somewhere between 86.4 s and 95.04 s of silence,
    // depending on where in a unit the last reply fell. A limit of 4 is passed between 34.56 s and
    // 43.2 s.
    return duration_cast<milliseconds>(time.time_since_epoch()).count() / 8640;
}

bool Silent(KeypadTime lastSeen, KeypadTime now, std::int64_t limit) {
    if (lastSeen == KeypadTime{}) return true;
    const std::int64_t gap = SilenceUnits(now) - SilenceUnits(lastSeen);
    // Both signs count because the system clock can be set back, which leaves lastSeen ahead of
    // now.
    return gap > limit || gap < -limit;
}

// The reply's head at position 4, "_" standing for any character, followed by STX.
bool HeadAtFour(std::string_view frame, std::string_view head) {
    // The head starts at index 3 and one more character must follow it, so the STX test below
    // stays inside the frame. "AL0005" needs at least 10 characters.
    if (frame.size() < 3 + head.size() + 1) return false;
    for (size_t i = 0; i < head.size(); ++i)
        if (head[i] != '_' && frame[3 + i] != head[i]) return false;
    return frame[3 + head.size()] == ctl::STX;
}

bool EmptyMark(std::string_view text) {
    const std::string trimmed = Trim(text);
    return trimmed == "0.0" || trimmed == "0:00";
}

}  // namespace

// With 5 judges, row 1 and judge 2 give keypad 7. PlaceOfKeypad is the inverse.
int KeypadOf(KeypadPlace place, int judges) { return place.row * judges + place.judge; }

KeypadPlace PlaceOfKeypad(int keypad, int judges) {
    // Avoids dividing by zero while no layout is set; the result is then row 0, judge 1.
    if (judges <= 0) return {};
    // The last judge of a row has remainder 0. With 5 judges, keypad 10 gives judge 5, and (10 -
    // 1) / 5 gives row 1, where 10 / 5 would give the row after it.
    const int judge = keypad % judges == 0 ? judges : keypad % judges;
    return {(keypad - 1) / judges, judge};
}

std::string KeypadFrame(int first, int last, char mode, std::string_view command) {
    std::string frame(1, ctl::SOH);
    frame += HexPair(first);
    frame += HexPair(last);
    frame += mode;
    frame += command;
    frame += ctl::EOT;
    return frame;
}

std::string DisplayCommand(std::string_view text) {
    // High byte first. A padded text of 28 characters gives 29, so the pairs are those of 0x00 and
    // 0x1D.
    std::string length = HexPair(static_cast<int>((text.size() + 1) >> 8));
    length += HexPair(static_cast<int>((text.size() + 1) & 0xFF));
    return "ST" + length + ctl::STX + std::string(text);
}

std::string PaddedDisplay(std::string_view text) { return PadRight(text, keypad::kDisplayWidth); }

std::string WithBlockCheck(std::string_view frame) {
    return std::string(frame) + BlockCheck(frame);
}

KeypadReply ReadKeypadReply(std::string_view frame) {
    KeypadReply reply;
    // Filled in even when no kind matches, so callers must look at the kind first.
    reply.keypad = HexPairValue(FrameField(frame, 2, 2));
    if (HeadAtFour(frame, "AL0005") && frame.size() == 15) {
        reply.kind = KeypadReply::Kind::Battery;
        reply.value = FrameField(frame, 12, 2);
    } else if (HeadAtFour(frame, "KY____")) {
        reply.kind = KeypadReply::Kind::Score;
        reply.value = Trim(FrameField(frame, 15, 4));
    } else if (HeadAtFour(frame, "AY0003") && frame.size() == 13) {
        reply.kind = KeypadReply::Kind::Acknowledged;
    } else if (frame.find("ER0003") != std::string_view::npos) {
        reply.kind = KeypadReply::Kind::Error;
    }
    return reply;
}

// The running flags are copied in the initialiser list, before the body stops the timers. Pauses
// nest: an inner one finds both timers stopped and leaves them so, and the outermost one brings
// them back.
KeypadCycle::Pause::Pause(KeypadCycle& c)
    : cycle(c), alive(c.alive_.running), dataEntry(c.dataEntry_.running) {
    c.Stop(c.alive_);
    c.Stop(c.dataEntry_);
}

KeypadCycle::Pause::~Pause() {
    // Resumed on their old schedule: a pause for every queued text would otherwise put the
    // alive poll off for as long as texts are queued.
    cycle.alive_.running = cycle.alive_.running || alive;
    // The "or" keeps a timer running that was started during the pause. A Stop made during the
    // pause is undone if the timer ran when the pause began.
    cycle.dataEntry_.running = cycle.dataEntry_.running || dataEntry;
}

// Counts a full interval from now even if the timer already runs, so repeated calls put its next
// run off.
void KeypadCycle::Start(Timer& timer) {
    timer.running = true;
    timer.due = host_.Now() + timer.interval;
}

std::string KeypadCycle::Time() const {
    using namespace std::chrono;
    const KeypadTime now = host_.Now();
    const std::time_t seconds = KeypadClock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // Milliseconds within the local hour: at 12:05:07.250 the value is (5 * 60 + 7) * 1000 + 250 =
    // 307250.
    return SerialLogTime((local.tm_min * 60 + local.tm_sec) * 1000 + ms);
}

// Has no range check, unlike Meter: the row and judge must lie in the layout for which Connected
// sized meter_. With 5 judges, row 1 and judge 2 are index 6.
std::string& KeypadCycle::MeterCell(int row, int judge) {
    return meter_[static_cast<size_t>(row * layout_.judges + judge - 1)];
}

const std::string& KeypadCycle::Meter(int row, int judge) const {
    // Static, so that the reference returned for a place outside the meter stays valid. Before the
    // first connection every place is outside it.
    static const std::string none;
    const int index = row * layout_.judges + judge - 1;
    if (row < 0 || judge < 1 || judge > layout_.judges || index >= static_cast<int>(meter_.size()))
        return none;
    return meter_[static_cast<size_t>(index)];
}

bool KeypadCycle::ThirdRowCall() const {
    // Scores 2 to 5 of such an event all come from the third row of keypads and go into box rows 4
    // to 7. Score 1 needs no special case: its box row is 3, the row those keypads have anyway.
    return layout_.threePanel && layout_.panels == 2 && presentTag_ > 1 && presentTag_ <= 5;
}

// With 5 judges a third-row call addresses keypads 11 to 15.
int KeypadCycle::First() const { return ThirdRowCall() ? 2 * layout_.judges + 1 : 1; }

std::vector<BoxRef> KeypadCycle::Scope() const {
    std::vector<BoxRef> boxes;
    if (ThirdRowCall()) {
        for (int judge = 1; judge <= layout_.judges; ++judge)
            boxes.push_back({presentTag_ + 2, judge});
        return boxes;
    }
    // Kept to the panel's rows and to 8 judges, the size of slots_, since callers index it with
    // these boxes unchecked.
    for (int row = 1; row <= std::min(layout_.Rows(), ScoreEntryPanel::kRows); ++row)
        for (int judge = 1; judge <= std::min(layout_.judges, 8); ++judge)
            boxes.push_back({row, judge});
    return boxes;
}

int KeypadCycle::KeypadOfBox(BoxRef box) const {
    // The box's row plays no part here, because rows 4 to 7 share the same keypads. With 5 judges,
    // the box of judge 2 is on keypad 12 whatever the score number.
    if (ThirdRowCall()) return 2 * layout_.judges + box.slot;
    return KeypadOf({box.row - 1, box.slot}, layout_.judges);
}

BoxRef KeypadCycle::ReplyBox(int keypad) const {
    const KeypadPlace place = PlaceOfKeypad(keypad, layout_.judges);
    if (ThirdRowCall()) return {presentTag_ + 2, place.judge};
    return {place.row + 1, place.judge};
}

bool KeypadCycle::NonWhite(BoxRef box) const {
    switch (Slot(box).look) {
        case Look::Yellow:
            return true;
        case Look::White:
            return false;
        case Look::Typed:
            break;
    }
    return !EmptyMark(host_.Boxes().Mark(box));
}

void KeypadCycle::RowShown() {
    for (auto& row : slots_)
        for (SlotState& slot : row) slot.look = Look::Typed;
}

void KeypadCycle::EmptyQueue() {
    // One blank row stays, so queueRow_ 0 is a valid index. NextMessageTick finds nothing in it
    // and steps on to the first real text.
    queue_.assign(1, {});
    queueRow_ = 0;
}

// When the frame has to wait, `line` is dropped: Advance makes a new log line with the time at
// which the frame really goes out.
void KeypadCycle::WriteNow(const std::string& frame, const std::string& line) {
    if (!paced_.empty()) {
        // Behind a paced sequence still going out: order is kept.
        paced_.push_back({paced_.back().due, frame});
        return;
    }
    host_.Log(line);
    host_.Write(frame);
}

void KeypadCycle::WritePaced(const std::string& frame) {
    const KeypadTime now = host_.Now();
    if (paced_.empty() && now >= pacedFree_) {
        host_.Log(SentLogLine(Time(), frame));
        host_.Write(frame);
        pacedFree_ = now + kCabledPause;
        return;
    }
    // Three frames written together at 0 ms go out at 0, 50 and 100 ms. The maximum with now keeps
    // a frame from being dated in the past when the last one waiting is overdue.
    const KeypadTime due =
        std::max(paced_.empty() ? pacedFree_ : paced_.back().due + kCabledPause, now);
    paced_.push_back({due, frame});
}

// Only display texts ("ST") can be queued, and only in wireless mode. Other commands are written
// directly, so they overtake texts that still wait in the queue.
void KeypadCycle::SendKeypadFrame(int first, int last, std::string_view command, char mode) {
    if (!command.starts_with("ST")) {
        Pause pause(*this);
        const std::string frame = WithBlockCheck(KeypadFrame(first, last, mode, command));
        WriteNow(frame, SentLogLine(Time(), frame));
        return;
    }
    // Accents go before the block check is computed, so that the check covers the very bytes sent.
    const std::string frame = StripAccents(KeypadFrame(first, last, mode, command));
    if (cabled_) {
        const std::string checked = WithBlockCheck(frame);
        WriteNow(checked, std::to_string(queueRow_) + SentLogLine(Time(), checked));
        return;
    }
    // Cell 0 is sent first; the numbered cells are copies for the keypads that have not
    // acknowledged it by the next tick. A text for keypads 1 to 10 fills cells 0 to 10.
    auto& row = queue_.emplace_back();
    row[0] = WithBlockCheck(frame);
    if (first == last) {
        // A keypad above 17 has no cell of its own, so its text goes out once and is not repeated.
        if (first >= 1 && first <= kQueueKeypads) row[static_cast<size_t>(first)] = row[0];
        return;
    }
    // substr(6) drops SOH, the two address pairs and the mode, which are replaced by the single
    // keypad's own head. The block check has to be computed anew for it.
    for (int keypad = first; keypad <= std::min(last, kQueueKeypads); ++keypad)
        row[static_cast<size_t>(keypad)] = WithBlockCheck(
            std::string(1, ctl::SOH) + HexPair(keypad) + HexPair(keypad) + "$" + frame.substr(6));
}

void KeypadCycle::SendQueued(std::string& cell) {
    host_.Log(SentLogLine(Time(), cell));
    host_.Write(cell);
    // An empty cell means that nothing is left to send for it, so it is cleared only after the log
    // and the write have used it.
    cell.clear();
}

void KeypadCycle::SendClearScreen(int first, int last) { SendKeypadFrame(first, last, "CS", '#'); }

void KeypadCycle::Connected(bool cabled) {
    connected_ = true;
    // Set before Welcome, which chooses the address mode and the way of sending by it. The queue
    // must be emptied before Welcome too, or its texts would be lost.
    cabled_ = cabled;
    for (auto& row : slots_)
        for (SlotState& slot : row) slot.answered = false;
    EmptyQueue();
    paced_.clear();
    presentTag_ = 0;
    // Sized before the first presence poll, because MarkSilent writes into these cells.
    meter_.assign(static_cast<size_t>(std::max(layout_.Count(), 0)), std::string());
    buttons_ = {};
    buttons_.call = buttons_.validate = buttons_.failed = buttons_.edit = buttons_.present = true;
    Start(nextMessage_);
    Welcome();
    // Wireless keypads get their first poll from the timer, 10 s later.
    if (cabled_) PollKeypadsAlive();
    Start(alive_);
    buttons_.focus = KeypadButton::Present;
    host_.Changed();
}

void KeypadCycle::BeforeDisconnect() {
    Stop(confirm_);
    Stop(nextMessage_);
    // This command is no display text, so it does not depend on the message timer that was just
    // stopped. It has to be sent while the port is still open.
    AllowShutdown();
}

void KeypadCycle::Disconnected() {
    connected_ = false;
    Stop(alive_);
    Stop(dataEntry_);
    Stop(confirm_);
    Stop(nextMessage_);
    paced_.clear();
    std::fill(meter_.begin(), meter_.end(), std::string());
    buttons_ = {};
    buttons_.validate = true;
    host_.Changed();
}

void KeypadCycle::Welcome() {
    const char mode = cabled_ ? '#' : '$';
    // In wireless mode the clear goes out at once, while the texts below add one queue row for the
    // range and one for each keypad: 11 rows for two panels of 5 judges.
    SendClearScreen(1, Last());
    SendKeypadFrame(1, Last(), DisplayCommand(PaddedDisplay("011000" + host_.EventText())), mode);
    for (int judge = 1; judge <= layout_.judges; ++judge)
        for (int row = 0; row < layout_.Rows(); ++row) {
            const int keypad = KeypadOf({row, judge}, layout_.judges);
            SendKeypadFrame(keypad, keypad,
                            DisplayCommand("011100Welcome Judge:" + std::to_string(judge) +
                                           " P:" + std::to_string(row + 1)),
                            mode);
        }
}

void KeypadCycle::AllowShutdown() { SendKeypadFrame(1, Last(), keypad::kAllowShutdown, '#'); }

// Also serves a single keypad that reported an error; keepButtons then leaves the buttons of the
// running call alone. In wireless mode "CS" and "CN" are written at once and the two texts follow
// from the queue.
void KeypadCycle::PresentTo(int n, int first, int last, bool keepButtons) {
    const char mode = cabled_ ? '#' : '$';
    busy_ = true;
    host_.BoxesInTabOrder(false);
    {
        Pause pause(*this);
        SendClearScreen(first, last);
        std::string routine = "011000Routine:" + host_.RoutineOrder();
        if (n > 0) routine += "  Score:" + std::to_string(n);
        SendKeypadFrame(first, last, DisplayCommand(routine), mode);
        SendKeypadFrame(first, last, DisplayCommand(PaddedDisplay("011100" + host_.RoutineName())),
                        mode);
        SendKeypadFrame(first, last, "CN", '#');
        busy_ = false;
    }
    if (!keepButtons) {
        buttons_.call = buttons_.validate = true;
        buttons_.recall1 = buttons_.recallAll = buttons_.cancel = false;
        buttons_.focus = KeypadButton::Call;
    }
}

void KeypadCycle::Present(int n) {
    PresentTo(n, First(), Last(), false);
    // The screens have just been cleared, so the next call need not clear them again. `n` appears
    // only in the text; the range still follows the score number of the last Call.
    callTag_ = 1;
    host_.Changed();
}

void KeypadCycle::Call(int s) {
    // Set before anything is sent, because First, Scope and ReplyBox all depend on it. Score 3
    // with 5 judges addresses keypads 11 to 15 and box row 5.
    presentTag_ = s;
    CallJudges();
    host_.Changed();
}

void KeypadCycle::CallJudges() {
    busy_ = true;
    host_.BoxesInTabOrder(false);
    // DataEntryTick takes over the presence polling while marks are awaited.
    Stop(alive_);
    if (ThirdRowCall()) PollThirdRowAlive();
    // Texts still waiting are dropped, so they cannot reach the keypads after the score request.
    EmptyQueue();
    for (auto& row : slots_)
        for (SlotState& slot : row) slot.answered = false;
    // Runs once, 2.5 s from now, to ask again the keypads that have given no score reply by then.
    Start(confirm_);
    if (callTag_ == 0) SendClearScreen(First(), Last());
    callTag_ = 0;
    SendKeypadFrame(First(), Last(), keypad::kScoreRequest, cabled_ ? '#' : '$');
    buttons_.call = buttons_.present = false;
    buttons_.validate = buttons_.cancel = buttons_.recall1 = buttons_.recallAll = true;
    Start(dataEntry_);
    buttons_.focus = KeypadButton::Cancel;
    // A box not accepted is what makes DataEntryTick ask for its mark.
    for (BoxRef box : Scope()) Slot(box).accepted = false;
    busy_ = false;
}

void KeypadCycle::Cancel() {
    // Asked before anything changes, so that No leaves the call exactly as it runs.
    if (ui_.Ask("Do you really want to cancel the call to the judges", Buttons::YesNo) !=
        Answer::Yes)
        return;
    // Emptied before PresentTo queues its texts, which must survive.
    EmptyQueue();
    for (auto& row : slots_)
        for (SlotState& slot : row) slot.answered = false;
    Stop(confirm_);
    busy_ = true;
    host_.BoxesInTabOrder(false);
    Stop(dataEntry_);
    Stop(alive_);
    SendClearScreen(First(), Last());
    SendKeypadFrame(First(), Last(), "CN", '#');
    buttons_.call = buttons_.validate = buttons_.present = true;
    buttons_.cancel = buttons_.recall1 = buttons_.recallAll = false;
    PresentTo(presentTag_, First(), Last(), false);
    busy_ = false;
    PollKeypadsAlive();
    Start(alive_);
    // Validate stores nothing for scores 2 to 4, so reloading the stored row during a third-row
    // call could replace marks collected but not yet stored.
    if (!ThirdRowCall()) {
        host_.ReloadRow();
        RowShown();
    }
    buttons_.focus = KeypadButton::Call;
    callTag_ = 1;
    host_.Changed();
}

std::vector<std::string> KeypadCycle::RecallLines() const {
    std::vector<std::string> lines;
    const ScoreEntryPanel& boxes = host_.Boxes();
    // The lines follow the order of Scope, and RecallOne relies on that to turn the chosen line
    // back into a box.
    for (BoxRef box : Scope()) {
        std::string line = "Judge " + std::to_string(box.slot);
        line += ThirdRowCall() ? " : Panel 3 : Score " + std::to_string(presentTag_ + 2)
                               : " : Panel " + std::to_string(box.row);
        lines.push_back(line + "     " + boxes.Mark(box));
    }
    return lines;
}

void KeypadCycle::RecallOne() {
    const std::vector<BoxRef> scope = Scope();
    const std::optional<int> chosen = host_.ChooseRecall(RecallLines());
    // No choice, or a line outside the list, leaves the timers and slots as they were.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(scope.size())) return;
    Stop(dataEntry_);
    const BoxRef box = scope[static_cast<size_t>(*chosen)];
    const int keypad = KeypadOfBox(box);
    const char mode = cabled_ ? '#' : '$';
    SendKeypadFrame(keypad, keypad, "CN", mode);
    SendKeypadFrame(keypad, keypad, keypad::kScoreRequest, mode);
    // Gives the keypad a fresh period before it can count as silent.
    Slot(box).lastSeen = host_.Now();
    Slot(box).accepted = false;
    Start(dataEntry_);
    host_.Changed();
}

void KeypadCycle::RecallAll() {
    Stop(dataEntry_);
    const char mode = cabled_ ? '#' : '$';
    SendKeypadFrame(First(), Last(), "CN", mode);
    SendKeypadFrame(First(), Last(), keypad::kScoreRequest, mode);
    for (BoxRef box : Scope()) Slot(box).accepted = false;
    Start(dataEntry_);
    host_.Changed();
}

void KeypadCycle::Validate() {
    busy_ = true;
    std::optional<BoxRef> invalid;
    host_.EditBoxes([&] {
        ScoreEntryPanel& boxes = host_.Boxes();
        for (BoxRef box : Scope()) {
            // Every box is normalised and written back even after a bad one is found; the first
            // bad one gets the focus. The timers are stopped only once all marks are valid, so a
            // refusal leaves collection running.
            NormalisedMark mark = NormaliseScoreEdit(boxes.Mark(box));
            boxes.Mark(box) = mark.text;
            if (!mark.valid && !invalid) invalid = box;
        }
    });
    if (invalid) {
        host_.FocusBox(*invalid);
        ui_.Message(MessageKind::Error, "Invalid Score");
        busy_ = false;
        return;
    }
    Stop(dataEntry_);
    Stop(alive_);
    const bool twoPanels = layout_.threePanel && layout_.panels == 2;
    const char mode = cabled_ ? '#' : '$';
    const int lastThanked =
        twoPanels && presentTag_ < 5 ? (layout_.Rows() - 1) * layout_.judges : Last();
    SendKeypadFrame(First(), lastThanked, DisplayCommand(PaddedDisplay("111000Thank you !!!!")),
                    mode);
    if (!ThirdRowCall()) {
        for (BoxRef box : Scope()) {
            const int keypad = KeypadOfBox(box);
            if (!cabled_ && twoPanels && keypad > 2 * layout_.judges) continue;
            SendKeypadFrame(
                keypad, keypad,
                DisplayCommand(PaddedDisplay("111100You Entered  " + host_.Boxes().Mark(box))),
                mode);
        }
    }
    // A 3-panel event with two panels is stored only at score 5; until then its marks stay in the
    // panel. Other 3-panel layouts are stored at each validation.
    if (!layout_.threePanel)
        host_.CommitRow(false);
    else if (layout_.panels != 2 || presentTag_ == 5)
        host_.CommitRow(true);
    busy_ = false;
    buttons_.call = buttons_.validate = buttons_.present = true;
    buttons_.cancel = buttons_.recall1 = buttons_.recallAll = false;
    buttons_.focus = KeypadButton::Present;
    Start(alive_);
    host_.Changed();
}

void KeypadCycle::Failed() {
    Stop(dataEntry_);
    Stop(alive_);
    SendClearScreen(First(), Last());
    host_.EditBoxes([&] {
        for (BoxRef box : Scope()) {
            host_.Boxes().Mark(box) = "0.0";
            Slot(box).look = Look::Yellow;
            // Accepted, so that DataEntryTick would not ask for these marks again.
            Slot(box).accepted = true;
        }
    });
    host_.Changed();
    // Changed comes first, so the host is told of the zeros before Validate commits them or
    // reports an error. With the button disabled they just stay in the boxes.
    if (buttons_.validate) Validate();
}

void KeypadCycle::Edit() {
    Stop(dataEntry_);
    Stop(alive_);
    for (int judge = 1; judge <= layout_.judges; ++judge)
        for (int panel = 1; panel <= std::min(layout_.panels, ScoreEntryPanel::kRows); ++panel)
            if (!Slot({panel, judge}).accepted) {
                const int keypad = KeypadOf({panel - 1, judge}, layout_.judges);
                SendClearScreen(keypad, keypad);
            }
    PresentTo(presentTag_, 1, Last(), false);
    PollKeypadsAlive();
    Start(alive_);
    // Must follow PresentTo, which takes the boxes out of the tab order.
    host_.BoxesInTabOrder(true);
    host_.Changed();
}

void KeypadCycle::Reply(std::string_view frame) {
    const KeypadReply reply = ReadKeypadReply(frame);
    if (reply.kind == KeypadReply::Kind::None) return;
    // A keypad the layout does not seat has no box and no slot.
    if (reply.keypad < 1 || reply.keypad > layout_.Count()) return;
    const KeypadPlace place = PlaceOfKeypad(reply.keypad, layout_.judges);
    // The keypad's own slot, held to the last row slots_ has. A mark goes through ReplyBox
    // instead, since in a third-row call its box is in another row.
    const BoxRef own{std::min(place.row + 1, ScoreEntryPanel::kRows), place.judge};
    switch (reply.kind) {
        case KeypadReply::Kind::Battery:
            MeterCell(place.row, place.judge) = reply.value + "%";
            Slot(own).lastSeen = host_.Now();
            break;
        case KeypadReply::Kind::Score: {
            const BoxRef box = ReplyBox(reply.keypad);
            SlotState& slot = Slot(box);
            slot.answered = true;
            slot.lastSeen = host_.Now();
            // No mark is given: the box goes back to 0.0 and is asked for again by DataEntryTick.
            // It still counts as answered, so ConfirmTick leaves it alone.
            if (reply.value == "XX.X") {
                host_.EditBoxes([&] { host_.Boxes().Mark(box) = "0.0"; });
                slot.look = Look::White;
                slot.accepted = false;
            } else {
                try {
                    // Only tests that the text is a number; the box gets the text itself. If it is
                    // not one, the keypad still counts as answered and seen.
                    StrToFloat(reply.value);
                } catch (const ConvertError&) {
                    return;  // no mark: the box keeps what it shows
                }
                host_.EditBoxes([&] { host_.Boxes().Mark(box) = reply.value; });
                slot.look = Look::Yellow;
                slot.accepted = true;
            }
            CheckAllScoresIn();
            break;
        }
        case KeypadReply::Kind::Acknowledged: {
            // Acknowledgements count only while the presence poll runs, so not while marks are
            // being collected.
            if (!alive_.running || reply.keypad > kQueueKeypads) return;
            if (queueRow_ >= static_cast<int>(queue_.size())) return;
            auto& row = queue_[static_cast<size_t>(queueRow_)];
            row[static_cast<size_t>(reply.keypad)].clear();
            for (int column = 1; column <= kQueueKeypads; ++column)
                if (!row[static_cast<size_t>(column)].empty()) return;
            // Once every copy is settled the next text goes out without waiting for the tick,
            // provided at least two rows follow; otherwise NextMessageTick moves on. The size is
            // cast first because 1 - 2 would wrap round as an unsigned value.
            if (queueRow_ < static_cast<int>(queue_.size()) - 2) {
                Pause pause(*this);
                ++queueRow_;
                SendQueued(queue_[static_cast<size_t>(queueRow_)][0]);
            }
            return;
        }
        case KeypadReply::Kind::Error:
            // The Call button is disabled while a call runs, so this answers errors only during a
            // wireless call and only from keypads without a score reply. The texts are shown again
            // before the mark is requested.
            if (buttons_.call || Slot(own).answered || cabled_) return;
            PresentTo(presentTag_, reply.keypad, reply.keypad, true);
            SendKeypadFrame(reply.keypad, reply.keypad, keypad::kScoreRequest, '$');
            break;
        case KeypadReply::Kind::None:
            return;
    }
    host_.Changed();
}

// Swaps the two polls: data entry runs while a box is empty, presence polling once all are filled.
// Each is started only if stopped, since Start would put its next run off with every reply.
void KeypadCycle::CheckAllScoresIn() {
    bool allIn = true;
    for (BoxRef box : Scope()) allIn = allIn && NonWhite(box);
    if (allIn) {
        buttons_.validate = true;
        buttons_.focus = KeypadButton::Validate;
        Stop(dataEntry_);
        if (!alive_.running) Start(alive_);
        return;
    }
    if (buttons_.cancel) buttons_.focus = KeypadButton::Cancel;
    if (!dataEntry_.running) Start(dataEntry_);
    Stop(alive_);
}

void KeypadCycle::MarkSilent(std::int64_t limit) {
    const KeypadTime now = host_.Now();
    for (int row = 0; row < layout_.Rows(); ++row)
        for (int judge = 1; judge <= layout_.judges; ++judge) {
            const BoxRef box{std::min(row + 1, ScoreEntryPanel::kRows), judge};
            // "-1" replaces the last battery figure and stays until the keypad's next battery
            // reply.
            if (Silent(Slot(box).lastSeen, now, limit)) MeterCell(row, judge) = "-1";
        }
}

void KeypadCycle::PollKeypadsAlive() {
    host_.TogglePulse();
    // A new round is skipped while an earlier paced one is still going out, so rounds do not pile
    // up. On cable, 15 keypads take 700 ms from first frame to last.
    if (!Busy()) {
        if (cabled_) {
            for (int keypad = 1; keypad <= Last(); ++keypad)
                WritePaced(WithBlockCheck(KeypadFrame(keypad, keypad, '$', "AL")));
        } else {
            SendKeypadFrame(1, Last(), "AL", '$');
        }
    }
    // The first two rows are not being asked in a third-row call, so they are marked as seen lest
    // they be shown as silent.
    if (ThirdRowCall())
        for (int row = 1; row <= 2; ++row)
            for (int judge = 1; judge <= layout_.judges; ++judge)
                Slot({row, judge}).lastSeen = host_.Now();
    MarkSilent(10);
    host_.Changed();
}

void KeypadCycle::PollThirdRowAlive() {
    host_.TogglePulse();
    if (!Busy()) {
        if (cabled_) {
            for (int keypad = 1; keypad <= 2 * layout_.judges; ++keypad)
                WritePaced(WithBlockCheck(KeypadFrame(keypad, keypad, '$', "AL")));
        } else {
            SendKeypadFrame(1, 2 * layout_.judges, "AL", '$');
        }
    }
    for (int row = 1; row <= 2; ++row)
        for (int judge = 1; judge <= layout_.judges; ++judge) {
            // Marked accepted, these keypads are left out when Edit clears the screens of judges
            // without a mark.
            Slot({row, judge}).accepted = true;
            Slot({row, judge}).lastSeen = host_.Now();
        }
    MarkSilent(4);
}

void KeypadCycle::DataEntryTick() {
    if (cabled_) {
        bool missing = false;
        for (BoxRef box : Scope()) missing = missing || !Slot(box).accepted;
        // One missing mark is enough for the whole range to be asked again, judges already
        // accepted included.
        if (missing)
            for (int keypad = First(); keypad <= Last(); ++keypad)
                WritePaced(WithBlockCheck(KeypadFrame(keypad, keypad, '$', "SR")));
        return;
    }
    const int pollEvery = static_cast<int>(alive_.interval.count() / 1000);
    for (int judge = 1; judge <= layout_.judges; ++judge)
        for (int row = 0; row < layout_.Rows(); ++row) {
            const int keypad = KeypadOf({row, judge}, layout_.judges);
            const BoxRef box = ReplyBox(keypad);
            if (Slot(box).accepted) {
                // The counter counts visits to accepted keypads, not ticks, and carries on from
                // tick to tick. With 4 accepted and a 10 s alive interval, the first "AL" falls in
                // the third tick, on the second of them.
                if (++dataEntry_.tag % pollEvery != 0) continue;
                SendKeypadFrame(keypad, keypad, "AL", '$');
                if (Silent(Slot(box).lastSeen, host_.Now(), 4)) MeterCell(row, judge) = "-1";
            } else if (!Busy() && (!ThirdRowCall() || keypad > 2 * layout_.judges)) {
                SendKeypadFrame(keypad, keypad, "SR", '$');
            }
        }
    host_.Changed();
}

void KeypadCycle::ConfirmTick() {
    // The timer would otherwise fire again every 2.5 s; stopping it here makes it run once for
    // each call.
    Stop(confirm_);
    for (BoxRef box : Scope())
        if (!Slot(box).answered) AskScoreAgain(KeypadOfBox(box));
}

void KeypadCycle::AskScoreAgain(int keypad) {
    // Nothing is needed on cable, where DataEntryTick asks the range every second until all marks
    // are in.
    if (!cabled_) SendKeypadFrame(keypad, keypad, keypad::kScoreRequest, '$');
}

// A text takes up to three ticks: the first sends cell 0, the second sends the copies not yet
// acknowledged, the third finds nothing left and moves to the next row. No keypad gets more than
// one repeat.
void KeypadCycle::NextMessageTick() {
    if (queueRow_ >= static_cast<int>(queue_.size())) return;
    auto& row = queue_[static_cast<size_t>(queueRow_)];
    Pause pause(*this);
    if (!row[0].empty()) {
        SendQueued(row[0]);
        return;
    }
    bool sent = false;
    for (int column = 1; column <= kQueueKeypads; ++column)
        if (!row[static_cast<size_t>(column)].empty()) {
            SendQueued(row[static_cast<size_t>(column)]);
            sent = true;
        }
    if (!sent) ++queueRow_;
}

void KeypadCycle::Advance() {
    const KeypadTime now = host_.Now();
    while (!paced_.empty() && paced_.front().due <= now) {
        // Taken out before it is removed from the queue, as its text and time are still needed
        // below. Due times never decrease, so looking at the front is enough.
        const Paced next = std::move(paced_.front());
        paced_.pop_front();
        host_.Log(SentLogLine(Time(), next.frame));
        host_.Write(next.frame);
        pacedFree_ = next.due + kCabledPause;
    }
    for (;;) {
        Timer* due = nullptr;
        // The timer longest due runs first; with equal times the one listed first wins.
        for (Timer* timer : {&alive_, &dataEntry_, &nextMessage_, &confirm_})
            if (timer->running && timer->due <= now && (!due || timer->due < due->due)) due = timer;
        if (!due) return;
        // Set before the handler runs, so that a handler can still stop or restart its own timer.
        // Counting from now turns several missed periods into a single run and lets the loop end.
        due->due = now + due->interval;
        if (due == &alive_)
            PollKeypadsAlive();
        else if (due == &dataEntry_)
            DataEntryTick();
        else if (due == &nextMessage_)
            NextMessageTick();
        else
            ConfirmTick();
    }
}

}  // namespace tw
