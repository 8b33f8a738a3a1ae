#pragma once
// The two library modes; the gallery manager holds the current one.

/// Basic: colour by number. Freestyle: any colour on any region. Each mode has its own
/// progress file per artwork.
enum class eState { Basic = 0, Freestyle = 1 };
