#pragma once

// The languages the program's texts are written in.
enum class Language { English, German };
