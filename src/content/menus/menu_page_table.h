#pragma once

#include <span>

#include "ui/menu_page.h"

// Every menu page of the game, described once: the scene builds its entries from it, and the
// menus' navigation, pointer hover and actions read it.
std::span<const MenuPage> MenuPageTable();
