/*
 * Lists the server's audio devices and picks one by name. `readNodes` registers a Scan with the
 * registry; `onGlobal` binds the audio nodes and the default metadata as they are announced, and
 * their own callbacks fill in properties and default names. After two round trips the scan is
 * turned into plain ServerNode values, and the Scan's destructor drops all the bindings.
 * `findNode` then works on that copy without the server. The caller of `readNodes` holds the
 * connection's lock, which the round trips need.
 */
#include "measure/pipewire/PipeWireNodes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <list>
#include <map>

#include <pipewire/extensions/metadata.h>
#include <spa/param/audio/raw.h>
#include <spa/utils/json.h>

#include "measure/pipewire/PipeWireConnection.h"

namespace z83::measure {

namespace {

using Properties = std::map<std::string, std::string>;

// `both` puts a duplex device in the outputs and in the inputs; `neither` keeps video, MIDI and
// application streams out of the scan.
enum class Side { output, input, both, neither };

Side sideOf(const std::string& mediaClass) {
    if (mediaClass == "Audio/Sink")
        return Side::output;
    if (mediaClass == "Audio/Source" || mediaClass == "Audio/Source/Virtual")
        return Side::input;
    if (mediaClass == "Audio/Duplex")
        return Side::both;
    return Side::neither;
}

std::string valueOf(const Properties& properties, const char* key) {
    const auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

// The node name in a default's value, {"name":"alsa_output.pci-0000_00_1f.3.analog-stereo"}.
std::string nameInDefault(const char* value) {
    if (!value)
        return {};
    // Two parser states: the first reads the outer text, the second walks the members of the
    // object entered from it.
    std::array<spa_json, 2> json{};
    spa_json_init(&json[0], value, std::strlen(value));
    if (spa_json_enter_object(&json[0], &json[1]) <= 0)
        return {};
    std::array<char, 256> key{};
    std::array<char, 1024> name{};
    while (spa_json_get_string(&json[1], key.data(), static_cast<int>(key.size())) > 0) {
        if (std::strcmp(key.data(), "name") == 0) {
            if (spa_json_get_string(&json[1], name.data(), static_cast<int>(name.size())) > 0)
                return name.data();
            return {};
        }
        // The value of another key has to be stepped over, or the next turn would read it as a
        // key. For {"a":1,"name":"x"} the 1 is skipped, then "name" matches and "x" is returned.
        const char* skipped = nullptr;
        if (spa_json_next(&json[1], &skipped) <= 0)
            return {};
    }
    return {};
}

// What the registry shows and what the bound objects tell, until the scan is over.
struct Scan {
    // Serves as its own listener's data and holds the hook that is linked into the proxy's
    // listener list, so it must not move while it is bound.
    struct BoundNode {
        Scan* scan = nullptr;
        Side side = Side::neither;
        pw_proxy* proxy = nullptr;
        spa_hook listener{};
        Properties properties;
    };
    struct BoundMetadata {
        Scan* scan = nullptr;
        pw_proxy* proxy = nullptr;
        spa_hook listener{};
    };

    pw_registry* registry = nullptr;
    spa_hook registryListener{};
    std::list<BoundNode> nodes;  // stable addresses: each is a listener's data
    std::list<BoundMetadata> metadata;
    std::string defaultOutput, defaultInput;

    // Hooks go before their proxies, so that no callback reaches an entry being torn down. This
    // needs the connection's lock and must happen while the core still exists.
    ~Scan() {
        for (auto& node : nodes) {
            spa_hook_remove(&node.listener);
            pw_proxy_destroy(node.proxy);
        }
        for (auto& bound : metadata) {
            spa_hook_remove(&bound.listener);
            pw_proxy_destroy(bound.proxy);
        }
        if (registry) {
            spa_hook_remove(&registryListener);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
        }
    }

    static void onNodeInfo(void* data, const pw_node_info* info) {
        auto* node = static_cast<BoundNode*>(data);
        // The full set replaces the registry's shorter one; an event about something else, such as
        // a state change, leaves the properties as they are.
        if (info->change_mask & PW_NODE_CHANGE_MASK_PROPS)
            node->properties = textsOf(info->props);
    }

    static int onMetadataProperty(void* data, uint32_t subject, const char* key, const char* /*type*/,
                                  const char* value) {
        auto* bound = static_cast<BoundMetadata*>(data);
        // The defaults for the whole server are stored under subject 0, the core's id; entries
        // about single nodes are passed over.
        if (subject != PW_ID_CORE || !key)
            return 0;
        // A removed default arrives with a null value, which `nameInDefault` turns into an empty
        // name, so no node is then marked as default.
        if (std::strcmp(key, "default.audio.sink") == 0)
            bound->scan->defaultOutput = nameInDefault(value);
        else if (std::strcmp(key, "default.audio.source") == 0)
            bound->scan->defaultInput = nameInDefault(value);
        return 0;
    }

    static void onGlobal(void* data, uint32_t id, uint32_t /*permissions*/, const char* type, uint32_t /*version*/,
                         const spa_dict* props) {
        // Static like the table below it, since the listeners keep pointers to both after this
        // callback returns.
        static const pw_node_events nodeEvents = [] {
            pw_node_events events{};
            events.version = PW_VERSION_NODE_EVENTS;
            events.info = &Scan::onNodeInfo;
            return events;
        }();
        static const pw_metadata_events metadataEvents = [] {
            pw_metadata_events events{};
            events.version = PW_VERSION_METADATA_EVENTS;
            events.property = &Scan::onMetadataProperty;
            return events;
        }();
        auto* scan = static_cast<Scan*>(data);
        const Properties global = textsOf(props);
        if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0) {
            // The class is taken from the registry's own properties, so that nodes of no interest
            // are not bound at all.
            const Side side = sideOf(valueOf(global, PW_KEY_MEDIA_CLASS));
            if (side == Side::neither)
                return;
            auto& node = scan->nodes.emplace_back();
            node.scan = scan;
            node.side = side;
            // The registry's properties stand in until `onNodeInfo` brings the node's own.
            node.properties = global;
            node.proxy = static_cast<pw_proxy*>(pw_registry_bind(scan->registry, id, type, PW_VERSION_NODE, 0));
            // The server sends a node's info in answer to the bind. It is handled on this same
            // loop after the callback returns, so adding the listener now is early enough.
            pw_proxy_add_object_listener(node.proxy, &node.listener, &nodeEvents, &node);
        } else if (std::strcmp(type, PW_TYPE_INTERFACE_Metadata) == 0 &&
                   valueOf(global, "metadata.name") == "default") {
            auto& bound = scan->metadata.emplace_back();
            bound.scan = scan;
            bound.proxy = static_cast<pw_proxy*>(pw_registry_bind(scan->registry, id, type, PW_VERSION_METADATA, 0));
            pw_proxy_add_object_listener(bound.proxy, &bound.listener, &metadataEvents, &bound);
        }
    }
};

// Turns a node's property texts into a ServerNode. The nick replaces a missing description, and a
// missing or unreadable channel count leaves the field's initial value.
ServerNode serverNode(const Properties& properties, const std::string& defaultName) {
    ServerNode server;
    server.node.name = valueOf(properties, PW_KEY_NODE_NAME);
    server.node.description = valueOf(properties, PW_KEY_NODE_DESCRIPTION);
    if (server.node.description.empty())
        server.node.description = valueOf(properties, PW_KEY_NODE_NICK);
    const std::string channels = valueOf(properties, PW_KEY_AUDIO_CHANNELS);
    std::from_chars(channels.data(), channels.data() + channels.size(), server.node.channels);
    server.positions = listItems(valueOf(properties, SPA_KEY_AUDIO_POSITION));
    // Positions are kept just when there is one for each channel: "FL,FR" with 2 channels stays,
    // "FL,FR" with 6 is cleared.
    if (server.positions.size() != static_cast<std::size_t>(server.node.channels))
        server.positions.clear();
    // An unnamed node must not match when the server has no default, as both names would then be
    // empty.
    server.node.isDefault = !server.node.name.empty() && server.node.name == defaultName;
    return server;
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

ServerNodes readNodes(PipeWireConnection& connection) {
    static const pw_registry_events registryEvents = [] {
        pw_registry_events events{};
        events.version = PW_VERSION_REGISTRY_EVENTS;
        events.global = &Scan::onGlobal;
        return events;
    }();
    // If a round trip throws, this object's destructor still removes the listeners and proxies.
    Scan scan;
    scan.registry = pw_core_get_registry(connection.core(), PW_VERSION_REGISTRY, 0);
    pw_registry_add_listener(scan.registry, &scan.registryListener, &registryEvents, &scan);
    // The first round trip brings every global (and binds the nodes and the defaults' metadata), the
    // second what the bound objects then tell.
    connection.roundTrip();
    connection.roundTrip();

    // Built after both round trips because the default names may arrive later than the nodes they
    // refer to.
    ServerNodes found;
    for (const auto& node : scan.nodes) {
        if (node.side == Side::output || node.side == Side::both)
            found.outputs.push_back(serverNode(node.properties, scan.defaultOutput));
        if (node.side == Side::input || node.side == Side::both)
            found.inputs.push_back(serverNode(node.properties, scan.defaultInput));
    }
    return found;
}

// Tries the exact name, then the exact description, then the description regardless of case; an
// empty `wanted` accepts the default node and nothing else. The result refers into `nodes`, so the
// vector must outlive it and stay unchanged.
const ServerNode& findNode(const std::vector<ServerNode>& nodes, const std::string& wanted, const std::string& kind) {
    const auto first = [&](auto&& matches) { return std::find_if(nodes.begin(), nodes.end(), matches); };
    auto found = wanted.empty() ? first([](const ServerNode& n) { return n.node.isDefault; })
                                : first([&](const ServerNode& n) { return n.node.name == wanted; });
    if (found == nodes.end() && !wanted.empty())
        found = first([&](const ServerNode& n) { return n.node.description == wanted; });
    if (found == nodes.end() && !wanted.empty()) {
        const std::string folded = lowercase(wanted);
        const auto alike = [&](const ServerNode& n) { return lowercase(n.node.description) == folded; };
        // A match that ignores case has to be the sole one: "usb audio" finds "USB Audio", but
        // with two devices described that way it is refused rather than guessed.
        if (std::count_if(nodes.begin(), nodes.end(), alike) == 1)
            found = first(alike);
    }
    if (found != nodes.end())
        return *found;
    // Any kind other than "input" is reported as an output.
    const ReasonCode code = kind == "input" ? ReasonCode::noSuchInput : ReasonCode::noSuchOutput;
    std::string others;
    // Lists what could have been chosen, as "a" (Speakers), "b" (Headset), for the error's text;
    // with no nodes the list is empty.
    for (const ServerNode& n : nodes)
        others += (others.empty() ? "\"" : ", \"") + n.node.name + "\" (" + n.node.description + ")";
    throw AudioError(AudioError::Kind::noSuchNode, {code, {wanted, others}});
}

// Splits at every character that is not an ASCII letter, digit or underscore in the usual C
// locale, so brackets, commas, quotes and spaces all separate: "[ 44100 48000 ]" gives 44100 and
// 48000, "FL,FR" gives FL and FR. Repeated separators add no empty items.
std::vector<std::string> listItems(const std::string& text) {
    std::vector<std::string> positions;
    std::string current;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            current += c;
        } else if (!current.empty()) {
            positions.push_back(current);
            current.clear();
        }
    }
    // A text that ends within an item, such as the FR of "FL,FR", has no separator to close it.
    if (!current.empty())
        positions.push_back(current);
    return positions;
}

}  // namespace z83::measure
