#pragma once
// Line rates that termios has no constant for (256000 baud on the device's USB port) go through the
// kernel's termios2 interface, whose header clashes with <termios.h>: kept in a file of its own.

// Sets input and output rate of an open terminal; false when the kernel or the driver refuses.
bool DefinirVelocidadeLivre(int fd, int baud);
