#pragma once

// What the application's life and the network status share about the senders' connection.
// Main thread only.
struct SenderConnectionState {
    // The last status read from the reachability monitor; 2 means Wi-Fi.
    int localWiFiConnectionStatus = 0;
    // The application resigned active.
    bool isAsleep = false;
    // A sender was running before the application went inactive.
    bool wasConnectedBeforeSleep = false;
    // Stacks mode kept the senders running while inactive.
    bool keepConnectionAlive = false;
};
