#pragma once
#include <string>

#include "tools/playbot/BotEvent.h"

namespace bc {

// The bot's run told as it happens, one readable line per event: the game time, then what happened
// ("  18.4 s  took down Guard South 1 (1 of 10)").
class PlayStory {
  public:
    static std::string line(const BotEvent& e);

  private:
    static std::string what(const BotEvent& e);
    static std::string weapon(int index);
};

}  // namespace bc
