// SPDX-License-Identifier: MIT
#include "platform/form/form_model.h"

#include <algorithm>
#include <numeric>

namespace tirval {
namespace {

// Works out, from a flat list of control records, the facts about a window that do not depend on a
// toolkit, and answers questions about them. The constructor does the costly work once: it indexes
// names, sorts the build and Tab orders, collects option groups and caption links, and then
// derives the reading orders from those tables. After that the queries only read the tables, and
// whatever changes while the window lives comes in through the ControlState argument. Controls are
// known throughout by their index in the records, so all the tables speak the same language.
bool isOption(const ControlRecord& r) { return r.kind == ControlKind::OptionButton; }

bool takesFocus(const ControlRecord& r) { return r.kind != ControlKind::Label && r.kind != ControlKind::Frame; }

// Pairs each operation with the control kinds that support it; find() turns a false into
// statusWrongKind. The switch has no default, so a compiler can warn when a new operation is added
// without a case.
bool fits(ControlOperation operation, ControlKind kind) {
    switch (operation) {
        case ControlOperation::OptionValue: return kind == ControlKind::OptionButton;
        case ControlOperation::Text:
        case ControlOperation::PutText: return kind == ControlKind::TextBox;
        case ControlOperation::PutVisible: return kind == ControlKind::Label || kind == ControlKind::TextBox;
        case ControlOperation::OnClick: return kind == ControlKind::PushButton;
        case ControlOperation::OnSelected: return kind == ControlKind::OptionButton;
    }
    return false;
}

}  // namespace

// The records are held as a span, not copied, so the caller's array and the texts its views point
// to must outlive the model. The steps depend on each other: names come first because the caption
// links look them up, and groups and links come before makeReadingOrders, which reads both.
FormModel::FormModel(std::span<const ControlRecord> records)
    : records_(records), groupOf_(records.size()), namers_(records.size()) {
    // emplace keeps the entry already there, so of two records with the same name only the first
    // can be found by it.
    for (std::size_t i = 0; i < records_.size(); ++i) byName_.emplace(std::string(records_[i].name), i);

    buildOrder_.resize(records_.size());
    std::iota(buildOrder_.begin(), buildOrder_.end(), std::size_t{0});
    std::stable_sort(buildOrder_.begin(), buildOrder_.end(), [this](std::size_t a, std::size_t b) {
        const ControlRecord& ra = records_[a];
        const ControlRecord& rb = records_[b];
        // The window's own controls come first whatever their stack: one on the window with stack
        // 9 is made before one in a frame with stack 1. Equal stacks keep record order, the sort
        // being stable.
        if (ra.container.empty() != rb.container.empty()) return ra.container.empty();
        return ra.stack < rb.stack;
    });

    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (takesFocus(records_[i])) tabOrder_.push_back(i);
    }
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [this](std::size_t a, std::size_t b) { return records_[a].tabIndex < records_[b].tabIndex; });

    std::map<std::string_view, std::size_t> groupOfFrame;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const ControlRecord& r = records_[i];
        if (isOption(r)) {
            // groups_.size() is read before the new group is appended, so it is the index that
            // group will have. The first button of a frame gets the next free index; later buttons
            // of that frame find the existing entry and join it.
            const auto [it, added] = groupOfFrame.emplace(r.container, groups_.size());
            if (added) groups_.emplace_back();
            groups_[it->second].push_back(i);
            groupOf_[i] = it->second;
        }
        if (r.kind == ControlKind::Label && !r.captionOf.empty()) {
            if (const std::optional<std::size_t> box = indexOf(r.captionOf)) namers_[*box].push_back(i);
        }
    }
    startsGroup_.assign(records_.size(), false);
    std::vector<bool> begun(groups_.size(), false);
    // Walks the build order, not the record order. If buttons 4 and 5 share a frame with stacks 9
    // and 3, button 5 is made first and is the one marked.
    for (const std::size_t i : buildOrder_) {
        if (!groupOf_[i] || begun[*groupOf_[i]]) continue;
        begun[*groupOf_[i]] = true;
        startsGroup_[i] = true;
    }
    makeReadingOrders();
}

void FormModel::makeReadingOrders() {
    // The items of each container: a control, a box with the captions that name it, or an
    // option group; each is placed by its principal control (the box, the group's first button).
    struct Item {
        std::size_t principal = 0;
        int tabIndex = 0;  // the principal's; of a group, the smallest of its buttons'
        std::vector<std::size_t> controls;
    };
    std::map<std::string_view, std::vector<Item>> items;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const ControlRecord& r = records_[i];
        if (r.kind == ControlKind::Label && !r.captionOf.empty()) {
            const std::optional<std::size_t> box = indexOf(r.captionOf);
            // Reading orders are kept per container, so only a caption beside its box can be
            // folded into the box's item. One in another container stays an item of its own there.
            if (box && records_[*box].container == r.container) continue;  // read with its box
        }
        Item item{i, r.tabIndex, {}};
        if (isOption(r)) {
            const std::span<const std::size_t> group = groupOf(i);
            // Groups are filled in record order, so the front is the lowest index and this loop
            // meets it first; the other buttons add no item.
            if (group.front() != i) continue;  // read with the first of its group
            item.controls.assign(group.begin(), group.end());
            // Buttons with Tab indexes 7, 5 and 6 place the whole group at 5.
            for (const std::size_t b : group) item.tabIndex = std::min(item.tabIndex, records_[b].tabIndex);
        } else {
            for (const std::size_t label : namers_[i]) {
                if (records_[label].container == r.container) item.controls.push_back(label);
            }
            item.controls.push_back(i);
        }
        items[r.container].push_back(std::move(item));
    }
    // What stands wholly above the first item a person works with (the first by Tab index that
    // is not a label) is read first, top to bottom and left to right: the banner, the titles, the
    // instruction. The rest follows the Tab index, as the instruction has the work done; a
    // read-out, which the program fills and no person does, after all of them.
    readingPlace_.assign(records_.size(), 0);
    // The pointers taken below point into the list, which must not grow or be reordered while they
    // are in use; the sort therefore moves pointers, not items.
    for (auto& [container, list] : items) {
        const Item* firstWork = nullptr;
        for (const Item& item : list) {
            if (records_[item.principal].kind == ControlKind::Label) continue;
            if (firstWork == nullptr || item.tabIndex < firstWork->tabIndex) firstWork = &item;
        }
        const auto heads = [this, firstWork](const Item& item) {
            const ControlRecord& r = records_[item.principal];
            // Compares the item's bottom edge with the top of the first work item: a label at 100
            // with height 200 ends at 300, so it counts as a heading if the work starts at 300 but
            // not at 299. With no work item nothing is a heading, and the Tab index decides alone.
            return firstWork != nullptr && r.top + r.height <= records_[firstWork->principal].top;
        };
        std::vector<const Item*> sorted;
        for (const Item& item : list) sorted.push_back(&item);
        std::stable_sort(sorted.begin(), sorted.end(), [this, &heads](const Item* a, const Item* b) {
            const ControlRecord& ra = records_[a->principal];
            const ControlRecord& rb = records_[b->principal];
            if (heads(*a) != heads(*b)) return heads(*a);
            if (heads(*a)) return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
            // Exactly one of the two is the read-out here, so a goes first when b is it.
            if (ra.readOut != rb.readOut) return rb.readOut;
            return a->tabIndex < b->tabIndex;
        });
        std::vector<std::size_t>& order = readingOrders_[std::string(container)];
        for (const Item* item : sorted) {
            for (const std::size_t c : item->controls) {
                // The size before the push is the index the control is about to take.
                readingPlace_[c] = order.size();
                order.push_back(c);
            }
        }
    }
}

std::optional<std::size_t> FormModel::indexOf(std::string_view name) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

// The span looks into groups_, which does not change after construction, so it stays valid as long
// as the model does.
std::span<const std::size_t> FormModel::groupOf(std::size_t control) const {
    if (control >= groupOf_.size() || !groupOf_[control]) return {};
    return groups_[*groupOf_[control]];
}

bool FormModel::startsGroup(std::size_t control) const {
    return control < startsGroup_.size() && startsGroup_[control];
}

bool FormModel::takesTab(std::size_t control, const ControlState& state) const {
    if (control >= records_.size() || !takesFocus(records_[control]) || !state.shown(control)) return false;
    if (!isOption(records_[control])) return true;
    if (state.selected(control)) return true;
    const std::span<const std::size_t> group = groupOf(control);
    // With no button selected every shown button of the group qualifies, which keeps the group
    // reachable by Tab.
    return std::none_of(group.begin(), group.end(), [&state](std::size_t b) { return state.selected(b); });
}

std::optional<std::size_t> FormModel::tabTarget(std::optional<std::size_t> from, bool backward,
                                                const ControlState& state) const {
    const std::size_t n = tabOrder_.size();
    if (n == 0) return std::nullopt;
    // From outside the order, the first step lands on its first control (its last backwards).
    std::size_t at = backward ? 0 : n - 1;
    if (from) {
        const auto it = std::find(tabOrder_.begin(), tabOrder_.end(), *from);
        if (it != tabOrder_.end()) at = static_cast<std::size_t>(it - tabOrder_.begin());
    }
    // Tab leaves the group it starts in, whose buttons it would walk while none is selected.
    const std::span<const std::size_t> leaving = from ? groupOf(*from) : std::span<const std::size_t>();
    for (std::size_t step = 1; step <= n; ++step) {
        // Adding n before subtracting keeps the unsigned value from wrapping below zero: with n =
        // 5, at = 0 and step = 1 it gives 4. The last step, n, comes back to the start, so a lone
        // text box is its own target.
        const std::size_t k = backward ? (at + n - step) % n : (at + step) % n;
        const std::size_t candidate = tabOrder_[k];
        if (std::find(leaving.begin(), leaving.end(), candidate) != leaving.end()) continue;
        if (takesTab(candidate, state)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::size_t> FormModel::firstFocus(const ControlState& state) const {
    for (const std::size_t i : tabOrder_) {
        if (takesTab(i, state)) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> FormModel::arrowTarget(std::size_t from, ArrowKey key) const {
    const std::span<const std::size_t> group = groupOf(from);
    if (group.empty()) return std::nullopt;
    std::vector<const ControlRecord*> places;
    std::size_t at = 0;
    for (const std::size_t b : group) {
        if (b == from) at = places.size();
        places.push_back(&records_[b]);
    }
    // The free function works with places within the group, so both its argument and its result
    // are such places; indexing the group turns the result back into a record index. The qualified
    // name is needed because the member function hides the free one.
    return group[tirval::arrowTarget(places, at, key)];
}

std::string_view FormModel::boxName(std::size_t box, const ControlState& state) const {
    if (box >= namers_.size()) return {};
    // When several shown labels name the box, the first in record order wins.
    for (const std::size_t label : namers_[box]) {
        if (state.shown(label)) return records_[label].caption;
    }
    return {};
}

bool FormModel::isNamed(std::size_t box) const { return box < namers_.size() && !namers_[box].empty(); }

// An empty name and nullopt mean different things to the caller: the first is a name to set, the
// second says to leave the present name alone. The views returned point into the records' texts.
std::optional<std::string_view> FormModel::spokenName(std::size_t control, const ControlState& state) const {
    if (control >= records_.size()) return std::string_view{};
    const ControlRecord& r = records_[control];
    switch (r.kind) {
        case ControlKind::TextBox: {
            if (namers_[control].empty()) {
                std::string_view text = r.caption;
                while (text.starts_with(' ')) text.remove_prefix(1);
                while (text.ends_with(' ')) text.remove_suffix(1);
                return text;
            }
            if (!state.shown(control)) return std::string_view{};
            const std::string_view name = boxName(control, state);
            if (name.empty()) return std::nullopt;
            return name;
        }
        case ControlKind::Frame: return r.caption.empty() ? r.accessibleName : r.caption;
        case ControlKind::Label:
        case ControlKind::OptionButton:
        case ControlKind::PushButton: break;
    }
    return r.caption;
}

std::string FormModel::renamedAnnouncement(std::span<const std::size_t> renamed, const ControlState& state) const {
    std::vector<std::size_t> boxes;
    for (const std::size_t box : renamed) {
        // Drops indexes out of range and repeats, so a box listed twice is spoken once.
        if (box < records_.size() && std::find(boxes.begin(), boxes.end(), box) == boxes.end()) {
            boxes.push_back(box);
        }
    }
    std::stable_sort(boxes.begin(), boxes.end(), [this](std::size_t a, std::size_t b) {
        // Reading places count from 0 in each container, so they compare only within one. Boxes
        // are therefore grouped by container name first, the window's own, with its empty name,
        // leading.
        if (records_[a].container != records_[b].container) return records_[a].container < records_[b].container;
        return readingPlace_[a] < readingPlace_[b];
    });
    std::string said;
    for (const std::size_t box : boxes) {
        const std::optional<std::string_view> name = spokenName(box, state);
        if (!name || name->empty()) continue;
        // The separator goes in only before a second or later name, so skipped boxes leave no
        // stray full stops.
        if (!said.empty()) said += ". ";
        said += *name;
    }
    return said;
}

const std::vector<std::size_t>& FormModel::readingOrder(std::string_view container) const {
    // Gives an unknown or empty container something to refer to, since the function returns a
    // reference; being static, it outlives the call.
    static const std::vector<std::size_t> none;
    const auto it = readingOrders_.find(container);
    return it == readingOrders_.end() ? none : it->second;
}

// The output index is written only on success; on either failure the caller's variable keeps its
// value.
Status FormModel::find(std::string_view name, ControlOperation operation, std::size_t& control) const {
    const std::optional<std::size_t> i = indexOf(name);
    if (!i) return statusNoSuchControl;
    if (!fits(operation, records_[*i].kind)) return statusWrongKind;
    control = *i;
    return statusOk;
}

}  // namespace tirval
