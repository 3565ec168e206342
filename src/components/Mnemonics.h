#pragma once

#include <QString>

// A caption as it reads: "&&" is one "&", any other "&" only marks the mnemonic after it.
QString withoutMnemonic(const QString& caption);
