#pragma once

#include <QStringList>
#include <string>
#include <vector>

// Lists of names as the engine holds them (UTF-8) and as the window shows them.
QStringList toQStringList(const std::vector<std::string>& texts);
std::vector<std::string> toStdStrings(const QStringList& texts);
