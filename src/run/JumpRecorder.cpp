#include "JumpRecorder.h"

namespace velquor::run {

using physics::indexOf;

void JumpRecorder::TakeOff(SimulatorKind kind, bool joint, const JumpSettings& settings) {
    Flight& flight = flights_[indexOf(kind)].emplace();
    flight.joint = joint;
    flight.settings = settings;
}

void JumpRecorder::Step(SimulatorKind kind, double time, double height) {
    std::optional<Flight>& flight = flights_[indexOf(kind)];
    if (flight)
        flight->samples.push_back({time, height});
}

void JumpRecorder::Land(SimulatorKind kind, double flightTime, double height,
                        const QString& timeText, const QString& heightText) {
    std::optional<Flight>& flight = flights_[indexOf(kind)];
    if (!flight)
        return;
    JumpRecord record;
    record.number = nextNumber_++;
    record.kind = kind;
    record.joint = flight->joint;
    record.settings = flight->settings;
    record.flightTime = flightTime;
    record.height = height;
    record.timeText = timeText;
    record.heightText = heightText;
    flight->samples.shrink_to_fit();
    record.samples = std::make_shared<const JumpSamples>(std::move(flight->samples));
    flight.reset();
    latest_[indexOf(kind)] = static_cast<int>(records_.size());
    records_.push_back(std::move(record));
    KeepWithinBudget();
    Notify();
}

void JumpRecorder::BeginJointRun() {
    const bool takeBack = jointOpen_ && records_.size() > jointFirstRecord_;
    if (jointOpen_) {
        for (std::optional<Flight>& flight : flights_)
            flight.reset();
        if (takeBack) {
            nextNumber_ = records_[jointFirstRecord_].number;
            records_.resize(jointFirstRecord_);
            latest_ = latestBeforeJoint_;
        }
    }
    jointOpen_ = true;
    jointFirstRecord_ = records_.size();
    latestBeforeJoint_ = latest_;
    if (takeBack)
        Notify();
}

void JumpRecorder::EndJointRun() {
    jointOpen_ = false;
}

const JumpRecord* JumpRecorder::Latest(SimulatorKind kind) const {
    const int i = latest_[indexOf(kind)];
    return i < 0 ? nullptr : &records_[static_cast<std::size_t>(i)];
}

std::size_t JumpRecorder::KeptSamples() const {
    std::size_t kept = 0;
    for (const JumpRecord& record : records_)
        if (record.samples)
            kept += record.samples->size();
    return kept;
}

// Drops the curves of the oldest rows until the kept samples fit the budget; the last
// jump of each column keeps its curve whatever it costs. A joint run that may still be
// taken back keeps the previous last jumps too, so that taking back restores them whole.
void JumpRecorder::KeepWithinBudget() {
    std::size_t kept = KeptSamples();
    const auto protectedRow = [this](std::size_t i) {
        for (std::size_t k = 0; k < latest_.size(); ++k)
            if (static_cast<std::size_t>(latest_[k]) == i ||
                (jointOpen_ && static_cast<std::size_t>(latestBeforeJoint_[k]) == i))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < records_.size() && kept > sampleBudget_; ++i) {
        JumpRecord& record = records_[i];
        if (!record.samples || protectedRow(i))
            continue;
        kept -= record.samples->size();
        record.samples.reset();
    }
}

void JumpRecorder::Notify() {
    if (onChanged)
        onChanged();
}

} // namespace velquor::run
