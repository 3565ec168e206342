#pragma once

#include <functional>

class QMenuBar;
class QWidget;

// The keys that open the menus without a mouse, wherever the focus is in `window`: F10 opens the
// menu bar's first menu that can open, Shift+F10 and the Menu key call `openPopup`.
void attachMenuKeys(QWidget* window, QMenuBar* menuBar, std::function<void()> openPopup);
