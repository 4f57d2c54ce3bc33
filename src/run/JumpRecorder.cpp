#include "JumpRecorder.h"

#include <algorithm>

namespace velquor::run {

using physics::indexOf;

namespace {

// The row of that number, found from the first row's number: the numbers have no gaps.
template <typename Records> auto* RowOf(Records& records, int number) {
    const bool inside =
        !records.empty() && number >= records.front().number && number <= records.back().number;
    return inside ? &records[static_cast<std::size_t>(number - records.front().number)] : nullptr;
}

} // namespace

void JumpRecorder::TakeOff(SimulatorKind kind, bool joint, const JumpSettings& settings) {
    Flight& flight = flights_[indexOf(kind)].emplace();
    flight.joint = joint;
    flight.settings = settings;
    // Every model starts on its floor at the take-off speed (Simulation::SetStartState).
    flight.samples.push_back({0, 0, settings.takeOffSpeed, 0});
}

void JumpRecorder::Step(SimulatorKind kind, double time, double height, double velocity,
                        double acceleration) {
    std::optional<Flight>& flight = flights_[indexOf(kind)];
    if (!flight)
        return;
    if (flight->samples.size() == 1) // the first step: its acceleration is the take-off's
        flight->samples.front().acceleration = acceleration;
    flight->samples.push_back({time, height, velocity, acceleration});
}

void JumpRecorder::Land(SimulatorKind kind, double flightTime, double height,
                        const QString& timeText, const QString& heightText) {
    std::optional<Flight>& flight = flights_[indexOf(kind)];
    if (!flight)
        return;
    JumpRecord record;
    record.number = TakeNextNumber();
    record.kind = kind;
    record.joint = flight->joint;
    record.settings = flight->settings;
    record.flightTime = flightTime;
    record.height = height;
    record.timeText = timeText;
    record.heightText = heightText;
    while (flight->samples.size() > 1 && flight->samples.back().time > flightTime)
        flight->samples.pop_back();
    flight->samples.shrink_to_fit();
    keptSamples_ += flight->samples.size();
    record.samples = std::make_shared<const JumpSamples>(std::move(flight->samples));
    flight.reset();
    latest_[indexOf(kind)] = record.number;
    records_.push_back(std::move(record));
    DropOldestRows();
    ReleaseKeptAside();
    KeepWithinBudget();
    Notify();
}

void JumpRecorder::BeginJointRun() {
    const bool takeBack =
        jointOpen_ && !records_.empty() && records_.back().number >= jointFirstNumber_;
    if (jointOpen_) {
        for (std::optional<Flight>& flight : flights_)
            flight.reset();
        if (takeBack) {
            while (!records_.empty() && records_.back().number >= jointFirstNumber_) {
                DropCurve(records_.back());
                records_.pop_back();
            }
            std::erase_if(passedOver_, [this](int number) { return number >= jointFirstNumber_; });
            oldestWithCurve_ = std::min(oldestWithCurve_, jointFirstNumber_);
            nextNumber_ = jointFirstNumber_;
            latest_ = latestBeforeJoint_;
        }
    }
    jointOpen_ = true;
    jointFirstNumber_ = nextNumber_;
    latestBeforeJoint_ = latest_;
    if (takeBack)
        Notify();
}

void JumpRecorder::EndJointRun() {
    jointOpen_ = false;
    ReleaseKeptAside();
}

void JumpRecorder::Restore(JumpRecords records) {
    for (std::optional<Flight>& flight : flights_)
        flight.reset();
    for (std::optional<JumpRecord>& aside : keptAside_)
        aside.reset();
    records_.clear();
    latest_.fill(0);
    keptSamples_ = 0;
    passedOver_.clear();
    jointOpen_ = false;
    latestBeforeJoint_.fill(0);
    const int first = records.empty() ? 1 : std::max(records.front().number, 1);
    dropped_ = static_cast<std::size_t>(first - 1);
    oldestWithCurve_ = first;
    jointFirstNumber_ = first;
    nextNumber_ = first;
    // Row by row as the landings would have handed them over, so that the rules of the
    // table and the budget come out the same.
    for (JumpRecord& record : records) {
        record.number = TakeNextNumber();
        if (record.samples)
            keptSamples_ += record.samples->size();
        latest_[indexOf(record.kind)] = record.number;
        records_.push_back(std::move(record));
        DropOldestRows();
        ReleaseKeptAside();
        KeepWithinBudget();
    }
    Notify();
}

void JumpRecorder::RestoreBefore(JumpRecords older) {
    // A column's last jump whose row was dropped goes back in as a row, older than every
    // row, so that it stays its column's last.
    std::vector<const JumpRecord*> aside;
    for (const std::optional<JumpRecord>& kept : keptAside_)
        if (kept && kept->number == latest_[indexOf(kept->kind)])
            aside.push_back(&*kept);
    std::sort(aside.begin(), aside.end(),
              [](const JumpRecord* a, const JumpRecord* b) { return a->number < b->number; });
    for (const JumpRecord* kept : aside)
        older.push_back(*kept);
    older.insert(older.end(), records_.begin(), records_.end());
    Restore(std::move(older));
}

int JumpRecorder::TakeNextNumber() {
    if (nextNumber_ > LastNumber)
        NumberAfresh();
    return nextNumber_++;
}

// The numbers have run out: the rows go on from 1, oldest first, after the jumps kept aside
// for the diagram (older than every row). What refers to a jump by its number follows it.
void JumpRecorder::NumberAfresh() {
    const int first = records_.empty() ? nextNumber_ : records_.front().number;
    std::vector<int> older;
    for (const std::optional<JumpRecord>& aside : keptAside_)
        if (aside && aside->number < first)
            older.push_back(aside->number);
    std::sort(older.begin(), older.end());
    older.erase(std::unique(older.begin(), older.end()), older.end());
    const int shift = first - 1 - static_cast<int>(older.size());
    // A number below the rows that no kept jump has belongs to no jump any more: 0.
    const auto renumbered = [&](int number) {
        if (number >= first)
            return number - shift;
        const auto at = std::lower_bound(older.begin(), older.end(), number);
        return at != older.end() && *at == number ? static_cast<int>(at - older.begin()) + 1 : 0;
    };
    for (JumpRecord& record : records_)
        record.number -= shift;
    for (std::optional<JumpRecord>& aside : keptAside_)
        if (aside)
            aside->number = renumbered(aside->number);
    for (int& number : latest_)
        number = renumbered(number);
    for (int& number : latestBeforeJoint_)
        number = renumbered(number);
    std::erase_if(passedOver_, [first](int number) { return number < first; });
    for (int& number : passedOver_)
        number -= shift;
    oldestWithCurve_ = std::max(oldestWithCurve_, first) - shift;
    jointFirstNumber_ = std::max(jointFirstNumber_, first) - shift;
    nextNumber_ -= shift;
}

JumpRecord* JumpRecorder::At(int number) {
    return RowOf(records_, number);
}

const JumpRecord* JumpRecorder::Find(int number) const {
    return RowOf(records_, number);
}

const JumpRecord* JumpRecorder::Latest(SimulatorKind kind) const {
    const int number = latest_[indexOf(kind)];
    if (const JumpRecord* row = Find(number))
        return row;
    const std::optional<JumpRecord>& aside = keptAside_[indexOf(kind)];
    return aside && aside->number == number ? &*aside : nullptr;
}

// The last jump of each column keeps its curve whatever it costs. A joint run that may
// still be taken back keeps the previous last jumps too, so that taking back restores
// them whole.
bool JumpRecorder::IsProtected(const JumpRecord& record) const {
    const int k = indexOf(record.kind);
    return record.number == latest_[k] || (jointOpen_ && record.number == latestBeforeJoint_[k]);
}

void JumpRecorder::DropCurve(JumpRecord& record) {
    if (!record.samples)
        return;
    keptSamples_ -= record.samples->size();
    record.samples.reset();
}

// Beyond MaxRecords the oldest rows go; one the diagram still draws as its column's last
// jump is kept aside, curve and all.
void JumpRecorder::DropOldestRows() {
    while (records_.size() > MaxRecords) {
        JumpRecord& oldest = records_.front();
        if (IsProtected(oldest)) {
            std::optional<JumpRecord>& aside = keptAside_[indexOf(oldest.kind)];
            if (aside)
                DropCurve(*aside);
            aside = std::move(oldest);
        } else {
            DropCurve(oldest);
        }
        records_.pop_front();
        ++dropped_;
    }
}

// A jump kept aside goes, with its curve, once it is neither its column's last jump nor
// one that a restart may restore.
void JumpRecorder::ReleaseKeptAside() {
    for (std::optional<JumpRecord>& aside : keptAside_) {
        if (aside && !IsProtected(*aside)) {
            DropCurve(*aside);
            aside.reset();
        }
    }
}

// Drops the curves of the oldest rows until the kept samples fit the budget. The rows
// already without a curve are not looked at again, so a landing costs the same with ten
// rows as with ten thousand.
void JumpRecorder::KeepWithinBudget() {
    for (auto it = passedOver_.begin(); it != passedOver_.end() && keptSamples_ > sampleBudget_;) {
        JumpRecord* record = At(*it);
        if (record == nullptr || !IsProtected(*record)) {
            if (record != nullptr)
                DropCurve(*record);
            it = passedOver_.erase(it);
        } else {
            ++it;
        }
    }
    if (!records_.empty())
        oldestWithCurve_ = std::max(oldestWithCurve_, records_.front().number);
    while (keptSamples_ > sampleBudget_ && !records_.empty() &&
           oldestWithCurve_ <= records_.back().number) {
        JumpRecord& record = *At(oldestWithCurve_++);
        if (!record.samples)
            continue;
        if (IsProtected(record))
            passedOver_.push_back(record.number);
        else
            DropCurve(record);
    }
}

void JumpRecorder::Notify() {
    emit changed();
}

const JumpSamples* JumpRecorder::InFlight(SimulatorKind kind) const {
    const std::optional<Flight>& flight = flights_[physics::indexOf(kind)];
    return flight ? &flight->samples : nullptr;
}

} // namespace velquor::run
