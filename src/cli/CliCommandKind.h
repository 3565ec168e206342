#pragma once

// What `parcelon` is asked to do: the arguments and the options both go by it.
enum class CliCommandKind { Help, Version, Split, Cut, Join, Verify, Repair };
