#pragma once
// Rates that termios has no constant for (256000 baud on the device's USB port) are set through the
// kernel's termios2 interface. Kept apart because its header clashes with <termios.h>.

// Sets input and output rate of an open terminal to baud; false when the kernel or driver refuses.
bool DefinirVelocidadeLivre(int fd, int baud);
// Reads the rate back (0 when unknown); lets tests check what the port really got.
int ObterVelocidadeLivre(int fd);
