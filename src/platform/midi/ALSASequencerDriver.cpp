/*
 * Lists the ports of other sequencer clients, subscribes own ports to them and hands on what
 * arrives. The receive thread waits in poll, drains the queue under sequencerMutex_ into packet
 * lists by own port, releases that lock and then runs the handlers under inputsMutex_. Where both
 * locks are held, in openInput, sequencerMutex_ comes first. Handlers run with inputsMutex_ held,
 * so they must not open or close inputs of this driver themselves.
 */
#include "platform/midi/ALSASequencerDriver.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ThreadStart.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

const char* const ALSASequencerDriver::clientName = "QNMIDIManager";
const char* const ALSASequencerDriver::inputPortName = "QNMIDIRealSource";

namespace {

// Both bits are needed: one permits the access itself, the other lets a client subscribe to the
// port.
constexpr unsigned kReadableCapabilities = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr unsigned kWritableCapabilities = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
// Room for one decoded event; System Exclusive data is copied straight from its event and does not
// pass through this buffer.
constexpr size_t kDecodeBufferSize = 256;

// The sequencer has no unique IDs: a stable one is made from the names (FNV-1a).
qint32 uniqueIDFromNames(const QString& clientName, const QString& portName)
{
    quint32 hash = 2166136261u;
    // The separator keeps names apart that would join to the same text, such as "ab" with "c" and
    // "a" with "bc". Ports whose client and port names are both equal share one ID.
    for (const char byte : (clientName + QChar(0x1F) + portName).toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // Zero is replaced by 1, so the ID is never 0.
    return qint32(hash ? hash : 1);
}

// alsa-lib reports a failed open on stderr itself; the driver's own log line says it once.
void silentAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

// Clients and ports that come, go or change count as setup changes; subscriptions made or dropped
// do not.
bool isSetupEvent(snd_seq_event_type_t type)
{
    switch (type) {
    case SND_SEQ_EVENT_CLIENT_START:
    case SND_SEQ_EVENT_CLIENT_EXIT:
    case SND_SEQ_EVENT_CLIENT_CHANGE:
    case SND_SEQ_EVENT_PORT_START:
    case SND_SEQ_EVENT_PORT_EXIT:
    case SND_SEQ_EVENT_PORT_CHANGE:
        return true;
    default:
        return false;
    }
}

} // namespace

ALSASequencerDriver::ALSASequencerDriver(const char* sequencerName)
{
    // The error handler is global to alsa-lib, so the previous one is put back as soon as the open
    // returns.
    const snd_lib_error_handler_t previous = snd_lib_error;
    snd_lib_error_set_handler(silentAlsaError);
    // Non-blocking mode lets readEvents end once the queue is empty; otherwise it would sit in the
    // read with sequencerMutex_ held and block every other call.
    const int status = snd_seq_open(&sequencer_, sequencerName, SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    snd_lib_error_set_handler(previous);
    if (status < 0) {
        sequencer_ = nullptr;
        Log::warning("MIDI: no ALSA sequencer (%s); running without MIDI sources", snd_strerror(status));
        return;
    }
    snd_seq_set_client_name(sequencer_, clientName);
    ownClient_ = snd_seq_client_id(sequencer_);
    const int announcePort = snd_seq_create_simple_port(
        sequencer_, clientName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT, SND_SEQ_PORT_TYPE_APPLICATION);
    if (announcePort < 0
        || snd_seq_connect_from(sequencer_, announcePort, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0)
        Log::warning("MIDI: cannot follow the sequencer's announcements; MIDI setup changes go unnoticed");
    snd_midi_event_new(kDecodeBufferSize, &decoder_);
    // Turns running status off, so that each decoded message carries its own status byte. Without
    // a decoder only System Exclusive messages are passed on.
    if (decoder_)
        snd_midi_event_no_status(decoder_, 1);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, because the thread uses the sequencer, the decoder and wakeFd_ without
    // checking that they have been set up.
    receiveThread_ = ThreadStart::start("MIDI receive", [this] { receiveLoop(); });
}

ALSASequencerDriver::~ALSASequencerDriver()
{
    if (!sequencer_)
        return;
    const quint64 one = 1;
    // Makes wakeFd_ readable, which ends the endless poll in receiveLoop.
    if (write(wakeFd_, &one, sizeof one) < 0)
        Log::warning("MIDI: cannot wake the receive thread");
    // The thread must have ended before the descriptor, decoder and sequencer it uses are
    // released.
    if (receiveThread_.joinable())
        receiveThread_.join();
    close(wakeFd_);
    if (decoder_)
        snd_midi_event_free(decoder_);
    snd_seq_close(sequencer_);
}

// The caller holds sequencerMutex_. The list is read afresh on each call, so it shows the ports as
// they are now.
std::vector<ALSASequencerDriver::PortEntry> ALSASequencerDriver::queryPorts() const
{
    std::vector<PortEntry> ports;
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // The query moves on to the next higher number, so -1 starts it before client 0; the ports
    // below start the same way for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(sequencer_, client) >= 0) {
        const int clientNumber = snd_seq_client_info_get_client(client);
        // The process ID also leaves out other sequencer clients opened by this same process.
        if (clientNumber == SND_SEQ_CLIENT_SYSTEM || clientNumber == ownClient_
            || snd_seq_client_info_get_pid(client) == getpid())
            continue;
        const QString clientLabel = QString::fromUtf8(snd_seq_client_info_get_name(client));
        snd_seq_port_info_set_client(port, clientNumber);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(sequencer_, port) >= 0) {
            const unsigned capabilities = snd_seq_port_info_get_capability(port);
            if (capabilities & SND_SEQ_PORT_CAP_NO_EXPORT)
                continue;
            ports.push_back({{clientNumber, snd_seq_port_info_get_port(port), clientLabel,
                                 QString::fromUtf8(snd_seq_port_info_get_name(port))},
                capabilities});
        }
    }
    return ports;
}

// Numbers start at 1 and are never reused. Entries stay when a port goes away, so one that returns
// with the same address and names gets its old number back. The caller holds sequencerMutex_.
MIDIDriver::Endpoint ALSASequencerDriver::endpointFor(const PortKey& key) const
{
    auto [entry, inserted] = endpointNumbers_.try_emplace(key, 0);
    if (inserted)
        entry->second = ++lastEndpoint_;
    return entry->second;
}

std::vector<MIDIDriver::Endpoint> ALSASequencerDriver::endpoints(Direction direction) const
{
    if (!sequencer_)
        return {};
    std::lock_guard lock(sequencerMutex_);
    const unsigned wanted = direction == Direction::Source ? kReadableCapabilities : kWritableCapabilities;
    std::vector<Endpoint> result;
    for (const PortEntry& port : queryPorts()) {
        // A port that allows both directions is listed in both, under the same number.
        if ((port.capabilities & wanted) == wanted)
            result.push_back(endpointFor(port.key));
    }
    return result;
}

std::optional<MIDIEndpointInfo> ALSASequencerDriver::info(Endpoint endpoint) const
{
    if (!sequencer_)
        return std::nullopt;
    std::lock_guard lock(sequencerMutex_);
    for (const auto& [key, number] : endpointNumbers_) {
        if (number != endpoint)
            continue;
        // Having a number does not mean the port still exists, so the sequencer is asked again; a
        // port that has gone gives no info.
        for (const PortEntry& port : queryPorts()) {
            if (port.key == key) {
                MIDIEndpointInfo info;
                info.name = key.portName;
                info.deviceName = key.clientName;
                info.uniqueID = uniqueIDFromNames(key.clientName, key.portName);
                return info;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

MIDIDriver::InputPort ALSASequencerDriver::openInput(Endpoint source, PacketListHandler handler)
{
    if (!sequencer_)
        return 0;
    std::lock_guard lock(sequencerMutex_);
    // Only sources already numbered by endpoints() can be opened; any other number gives 0.
    const auto known = std::find_if(
        endpointNumbers_.begin(), endpointNumbers_.end(), [&](const auto& entry) { return entry.second == source; });
    if (known == endpointNumbers_.end())
        return 0;
    // The own port is written to by the source, hence the writable capabilities; NO_EXPORT marks
    // it as not meant for other clients' listings.
    const int port
        = snd_seq_create_simple_port(sequencer_, inputPortName, kWritableCapabilities | SND_SEQ_PORT_CAP_NO_EXPORT,
            SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0)
        return 0;
    {
        // The handler is in place before the subscription can bring events; if subscribing fails,
        // both handler and port are taken back.
        std::lock_guard inputs(inputsMutex_);
        inputs_[port] = std::move(handler);
    }
    if (snd_seq_connect_from(sequencer_, port, known->first.client, known->first.port) < 0) {
        std::lock_guard inputs(inputsMutex_);
        inputs_.erase(port);
        snd_seq_delete_simple_port(sequencer_, port);
        return 0;
    }
    // Sequencer ports count from 0, but 0 means failure here, so port 2 is returned as 3 and
    // closeInput subtracts the 1 again.
    return InputPort(port) + 1;
}

void ALSASequencerDriver::closeInput(InputPort inputPort)
{
    if (!sequencer_ || !inputPort)
        return;
    const int port = int(inputPort - 1);
    {
        // Once the handler is erased under this lock, it is not called again. The lock is released
        // before sequencerMutex_ is taken, so the two are never held in the opposite order to
        // openInput.
        std::lock_guard inputs(inputsMutex_);
        inputs_.erase(port);
    }
    std::lock_guard lock(sequencerMutex_);
    snd_seq_delete_simple_port(sequencer_, port);
}

void ALSASequencerDriver::setSetupChangeHandler(std::function<void()> handler)
{
    setupChange_.setHandler(std::move(handler));
}

void ALSASequencerDriver::receiveLoop()
{
    // One slot more than the sequencer needs: the first is for wakeFd_, the rest are filled by
    // alsa-lib.
    std::vector<pollfd> descriptors(size_t(snd_seq_poll_descriptors_count(sequencer_, POLLIN)) + 1);
    {
        std::lock_guard lock(sequencerMutex_);
        snd_seq_poll_descriptors(sequencer_, descriptors.data() + 1, unsigned(descriptors.size() - 1), POLLIN);
    }
    descriptors[0] = {wakeFd_, POLLIN, 0};
    while (true) {
        // A signal merely cuts the wait short; the read that follows returns at once if nothing
        // has arrived.
        if (poll(descriptors.data(), descriptors.size(), -1) < 0 && errno != EINTR)
            return;
        // Looked at before reading, so that events still queued at shutdown are not delivered.
        if (descriptors[0].revents & POLLIN)
            return;
        std::map<int, MIDIPacketList> packetsByPort;
        bool setupChanged = false;
        readEvents(packetsByPort, setupChanged);
        if (setupChanged)
            setupChange_.announce();
        std::lock_guard inputs(inputsMutex_);
        for (const auto& [port, packets] : packetsByPort) {
            // The input may have been closed after its packets were read; they are then dropped.
            const auto input = inputs_.find(port);
            if (input != inputs_.end())
                input->second(packets);
        }
    }
}

void ALSASequencerDriver::readEvents(std::map<int, MIDIPacketList>& packetsByPort, bool& setupChanged)
{
    std::lock_guard lock(sequencerMutex_);
    snd_seq_event_t* event = nullptr;
    while (true) {
        const int status = snd_seq_event_input(sequencer_, &event);
        if (status == -ENOSPC)
            continue; // the kernel queue overran: what was lost is lost
        // An empty queue is reported as an error status too, and this is the usual way out of the
        // loop.
        if (status < 0 || !event)
            return;
        if (isSetupEvent(event->type)) {
            // Opening and closing inputs creates and deletes ports of the own client, which is
            // announced as well; counting those would report a setup change for each input opened.
            setupChanged = setupChanged || event->data.addr.client != ownClient_;
            continue;
        }
        MIDIPacket packet;
        if (event->type == SND_SEQ_EVENT_SYSEX) {
            // Copied, because the event's data belongs to alsa-lib and lasts only until the next
            // read. Each event becomes a packet of its own; a message spread over several events
            // is not joined here.
            packet.data = QByteArray(static_cast<const char*>(event->data.ext.ptr), int(event->data.ext.len));
        } else if (decoder_) {
            unsigned char bytes[kDecodeBufferSize];
            const long count = snd_midi_event_decode(decoder_, bytes, sizeof bytes, event);
            // Events with no MIDI form decode to an error, leave the packet empty and are skipped
            // below.
            if (count > 0)
                packet.data = QByteArray(reinterpret_cast<const char*>(bytes), int(count));
        }
        if (!packet.data.isEmpty())
            packetsByPort[event->dest.port].push_back(std::move(packet));
    }
}
