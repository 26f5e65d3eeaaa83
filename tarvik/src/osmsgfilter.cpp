// SPDX-License-Identifier: MIT
#include "osmsgfilter.h"

#include "callbackslot.h"
#include "osmsgdict.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

namespace tarvik::osmsg {
namespace {

using Slot = std::atomic<OsmsgCallback>;

// Interface and primitive registrations are neither replaced nor removed before the
// filter closes.
constexpr bool kNullRemovesRegistration = false;

// After the constructor of Tables has run, slots and slotCount stay fixed, so threads index them
// without a lock; only the atomics change.
struct LinkTable {
    std::atomic<bool> open{false};
    Slot allMessages{nullptr};
    std::unique_ptr<Slot[]> slots;  // one per row (the interface as a whole) and per primitive
    std::size_t slotCount = 0;
};

// Made once per process, sized from the dictionary; never released, so a record
// dispatched while the filter closes never reaches freed memory.
struct Tables {
    std::array<LinkTable, kHighestLink + 1> links;
    std::array<std::size_t, kInterfaceCount> rowStart{};  // index of each row's slot 0

    // Lays the rows out end to end, each taking its primitive count plus one slot. Rows of 3 and 5
    // primitives would start at 0 and 4 and need 10 slots per link.
    Tables() {
        std::size_t next = 0;
        for (std::size_t row = 0; row < kInterfaceCount; ++row) {
            rowStart[row] = next;
            next += kInterfaceRows[row].primitiveCount + 1;
        }
        for (LinkTable &table : links) {
            table.slots = std::make_unique<Slot[]>(next);
            table.slotCount = next;
        }
    }
};

Tables &tables() {
    static Tables instance;
    return instance;
}

void clearSlots(LinkTable &table) {
    table.allMessages.store(nullptr);
    for (std::size_t i = 0; i < table.slotCount; ++i) table.slots[i].store(nullptr);
}

// The slot for interface row (primitive -1) or one of its primitives, if open.
Slot *slotFor(uint8_t link, int row, int primitive) {
    // A row below 0 is an unknown interface name, passed on unchecked by registerInterface. The
    // primitive is not checked here, so callers pass -1 or an index within the row.
    if (link > kHighestLink || row < 0) return nullptr;
    Tables &t = tables();
    LinkTable &table = t.links[link];
    if (!table.open.load()) return nullptr;
    return &table.slots[t.rowStart[static_cast<std::size_t>(row)] + static_cast<std::size_t>(primitive + 1)];
}

void call(Slot &slot, uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *header) {
    // Loaded once, so a clear on another thread between the test and the call cannot turn it into
    // a null call.
    if (OsmsgCallback callback = slot.load()) callback(iface, prim, id, header);
}

}  // namespace

bool openTable(uint8_t link) {
    if (link > kHighestLink) return false;
    LinkTable &table = tables().links[link];
    bool expected = false;
    // Of two threads opening the same link, one wins the exchange; the other returns without
    // touching the slots.
    if (!table.open.compare_exchange_strong(expected, true)) return false;
    clearSlots(table);
    return true;
}

bool closeTable(uint8_t link) {
    if (link > kHighestLink) return false;
    LinkTable &table = tables().links[link];
    // Closed before clearing, so slotFor already refuses new registrations while the slots are
    // emptied.
    const bool wasOpen = table.open.exchange(false);
    clearSlots(table);
    return wasOpen;
}

bool isTableOpen(uint8_t link) { return link <= kHighestLink && tables().links[link].open.load(); }

// Works without an open table, unlike the two below, but openTable clears the slot, so a callback
// set earlier is lost on opening.
int registerAllMessages(uint8_t link, OsmsgCallback callback) {
    if (link > kHighestLink) return 0;
    return registerCallback(tables().links[link].allMessages, callback);
}

int registerInterface(uint8_t link, const char *iface, OsmsgCallback callback) {
    Slot *slot = slotFor(link, findInterface(iface), -1);
    return slot != nullptr ? registerCallback(*slot, callback, kNullRemovesRegistration) : 0;
}

int registerPrimitive(uint8_t link, const char *iface, const char *prim, OsmsgCallback callback) {
    const int row = findInterface(iface);
    // Must come before the row indexes kInterfaceRows.
    if (row < 0) return 0;
    const int primitive = findPrimitive(kInterfaceRows[row], prim);
    if (primitive < 0) return 0;
    Slot *slot = slotFor(link, row, primitive);
    return slot != nullptr ? registerCallback(*slot, callback, kNullRemovesRegistration) : 0;
}

void dispatch(uint8_t link, uint16_t id, const uint8_t *header) {
    if (link > kHighestLink || header == nullptr) return;
    const uint8_t iface = header[0];
    const uint8_t prim = header[1];
    // An unknown interface reaches no callback, not even the all-messages one.
    if (iface >= kInterfaceCount) return;
    Tables &t = tables();
    LinkTable &table = t.links[link];
    call(table.allMessages, iface, prim, id, header);
    // Read after the all-messages call, so if that callback closes the table, the other two are
    // skipped.
    if (!table.open.load()) return;
    Slot *row = &table.slots[t.rowStart[iface]];
    call(row[0], iface, prim, id, header);
    // Without the bound, primitive 3 of a 3-primitive row would hit slot 4, the next row's
    // interface slot.
    if (prim < kInterfaceRows[iface].primitiveCount) call(row[prim + 1], iface, prim, id, header);
}

}  // namespace tarvik::osmsg
