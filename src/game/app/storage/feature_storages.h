#pragma once

#include "game/app/storage/local_storage.h"

namespace corvane {

// What single features remember on this device.

class TournamentStorage final : public LocalStorage<TournamentStorage> {};
class PatrolStorage final : public LocalStorage<PatrolStorage> {};

} // namespace corvane
