// The events tracker's named operations (delayed calls and the scenario
// runner's `call`): every catalogue operation with its arguments.
// Enumeration arguments are given by their value names ("Started", "Banner").
#include "engine/core/OperationTable.h"
#include "monetization/tracking/EventsTracker.h"

namespace monetization {
namespace {
using engine::OperationArg;
using engine::OperationError;
using engine::OperationTable;

// Turns a value name into its enumerator by scanning EnumInfo<E>::entries from the front. The
// match is exact, so a different case or a stray space fails, and if two entries shared a name the
// first would win.
template <class E>
E Enum(const OperationArg& arg, std::size_t index) {
    const std::string name = OperationTable::Convert<std::string>(arg, index);
    for (const auto& [value, text] : EnumInfo<E>::entries) {
        if (name == text) return value;
    }
    // The index counts from zero but the message counts from one: a bad name in a[5] is reported
    // as "argument 6".
    throw OperationError("argument " + std::to_string(index + 1) + ": '" + name + "' is not a value name");
}
std::string S(const std::vector<OperationArg>& a, std::size_t i) { return OperationTable::Convert<std::string>(a[i], i); }
std::int32_t I(const std::vector<OperationArg>& a, std::size_t i) { return OperationTable::Convert<std::int32_t>(a[i], i); }
bool B(const std::vector<OperationArg>& a, std::size_t i) { return OperationTable::Convert<bool>(a[i], i); }

using Body = std::function<void(EventsTracker&, const std::vector<OperationArg>&)>;
// Wraps a body so that the argument count is checked before it runs. The parameters are declared
// as Kind::Any, so the table itself tells only how many there are; a wrong type or value name
// comes to light when the body converts it.
void Add(OperationTable& table, const std::string& name, std::size_t arity, Body body) {
    table.Set(name, [arity, body = std::move(body)](engine::Component& self,
                                                    const std::vector<OperationArg>& args) -> nlohmann::json {
        // The count must match exactly, so optional arguments don't exist here. The test has to
        // come before the body, which indexes args freely.
        if (args.size() != arity)
            throw OperationError("expects " + std::to_string(arity) + " argument(s), got " + std::to_string(args.size()));
        // The cast is unchecked: it holds only while this table is used with EventsTracker
        // objects, as its registration name and Operations() arrange.
        body(static_cast<EventsTracker&>(self), args);
        return nullptr;
    }, std::vector<engine::OperationParameter>(arity, {engine::OperationParameter::Kind::Any}));
}

// Each arity must be one more than the highest index its body reads, as with 6 for a[0] to a[5].
// All conversions finish before the tracker method is entered, so a bad argument throws without
// any event being tracked.
OperationTable Build() {
    OperationTable t;
    // Only the name can be passed; the parameters stay at their default, nullopt.
    Add(t, "TrackEvent", 1, [](EventsTracker& e, const auto& a) { e.TrackEvent(S(a, 0)); });
    Add(t, "TrackLevelProgressionStatus", 2, [](EventsTracker& e, const auto& a) {
        e.TrackLevelProgressionStatus(Enum<ByteBrewProgressionTypes>(a[0], 0), I(a, 1));
    });
    Add(t, "SelectedRareCharacter", 1, [](EventsTracker& e, const auto& a) { e.SelectedRareCharacter(S(a, 0)); });
    Add(t, "RewardedCharacter", 1, [](EventsTracker& e, const auto& a) { e.RewardedCharacter(S(a, 0)); });
    Add(t, "HotRewardedCharacter", 1, [](EventsTracker& e, const auto& a) { e.HotRewardedCharacter(S(a, 0)); });
    Add(t, "MultiplyLvlCoins", 1, [](EventsTracker& e, const auto& a) { e.MultiplyLvlCoins(B(a, 0)); });
    Add(t, "TrackAdImpressionCompleted", 4, [](EventsTracker& e, const auto& a) {
        e.TrackAdImpressionCompleted(Enum<AdType>(a[0], 0), S(a, 1), S(a, 2), S(a, 3));
    });
    Add(t, "TrackAdImpressionStatus", 6, [](EventsTracker& e, const auto& a) {
        e.TrackAdImpressionStatus(Enum<AdsImpressionStatusType>(a[0], 0), Enum<AdType>(a[1], 1), S(a, 2), S(a, 3),
                                  S(a, 4), S(a, 5));
    });
    // Enum takes the position twice, once to pick the argument and once for its error text, so
    // both must change together.
    Add(t, "FailtoLoad", 3,
        [](EventsTracker& e, const auto& a) { e.FailtoLoad(S(a, 0), Enum<AdType>(a[1], 1), S(a, 2)); });
    Add(t, "userRamSize", 1, [](EventsTracker& e, const auto& a) { e.userRamSize(I(a, 0)); });
    Add(t, "TrackOfferInteractionStatus", 3, [](EventsTracker& e, const auto& a) {
        e.TrackOfferInteractionStatus(Enum<InteractionStatusType>(a[0], 0), Enum<PurchasableGameItemType>(a[1], 1),
                                      S(a, 2));
    });
    Add(t, "TrackSettingChanges", 1, [](EventsTracker& e, const auto& a) { e.TrackSettingChanges(S(a, 0)); });
    Add(t, "TrackGameItemPurchased", 6, [](EventsTracker& e, const auto& a) {
        e.TrackGameItemPurchased(S(a, 0), Enum<PurchasableGameItemType>(a[1], 1), S(a, 2), I(a, 3), I(a, 4),
                                 Enum<GameItemPurchaseSources>(a[5], 5));
    });
    Add(t, "TrackItemUnlocking", 6, [](EventsTracker& e, const auto& a) {
        e.TrackItemUnlocking(S(a, 0), Enum<PurchasableGameItemCategory>(a[1], 1),
                             Enum<PurchasableGameItemType>(a[2], 2), I(a, 3), I(a, 4),
                             Enum<GameItemPurchaseSources>(a[5], 5));
    });
    Add(t, "TrackTutorialStepStatus", 3, [](EventsTracker& e, const auto& a) {
        e.TrackTutorialStepStatus(S(a, 0), Enum<TutorialStepType>(a[1], 1), I(a, 2));
    });
    Add(t, "TrackSpendingTransaction", 5, [](EventsTracker& e, const auto& a) {
        e.TrackSpendingTransaction(Enum<GameItemPurchaseSources>(a[0], 0), I(a, 1), I(a, 2),
                                   Enum<PurchasableGameItemType>(a[3], 3), S(a, 4));
    });
    Add(t, "TrackEarningTransaction", 5, [](EventsTracker& e, const auto& a) {
        e.TrackEarningTransaction(Enum<GameItemPurchaseSources>(a[0], 0), I(a, 1), I(a, 2),
                                  Enum<GameEarningSource>(a[3], 3), S(a, 4));
    });
    Add(t, "GameStarted", 1, [](EventsTracker& e, const auto& a) { e.GameStarted(S(a, 0)); });
    Add(t, "AdShown", 3,
        [](EventsTracker& e, const auto& a) { e.AdShown(Enum<AdType>(a[0], 0), S(a, 1), S(a, 2)); });
    Add(t, "InitSolarEngine", 0, [](EventsTracker& e, const auto&) { e.InitSolarEngine(); });
    return t;
}

// Registered by class name so that scripts can be checked before an instance exists.
const OperationTable& EventsTrackerOperations() {
    // Built on the first call and then shared, so returned references and pointers stay valid
    // between calls.
    static const OperationTable table = Build();
    return table;
}
// Passes the function, not the table, so registering during static initialisation needs no
// finished table. The name must stay equal to what ClassName() returns.
const OperationTable::Registration kEventsTrackerOperations("EventsTracker", &EventsTrackerOperations);
}  // namespace

const engine::OperationTable* EventsTracker::Operations() const { return &EventsTrackerOperations(); }

}  // namespace monetization
