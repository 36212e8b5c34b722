/*
 * Turns the static command table into fresh InputControlMap objects, one per row, so a caller can
 * change its entries without touching the table or another caller's list.
 */
#include "remote/MIDICommandEntries.h"

#include "remote/MIDICommandList.h"

MIDICommandEntries::List MIDICommandEntries::masterMIDICommandList()
{
    List list;
    for (const MIDICommandList::Command& command : MIDICommandList::commands()) {
        auto entry = std::make_shared<InputControlMap>();
        entry->setCommandName(command.commandName);
        entry->setCommandType(command.commandType);
        list.commands.push_back(std::move(entry));
    }
    return list;
}
