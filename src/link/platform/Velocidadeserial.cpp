#include "link/platform/Velocidadeserial.h"

// Only the kernel's own definitions here: <termios.h> and <sys/ioctl.h> redefine the same names.
#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long pedido, ...);

bool DefinirVelocidadeLivre(int fd, int baud) {
    if (baud <= 0) return false;
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~CBAUD;
    t.c_cflag |= BOTHER;
    t.c_cflag &= ~(CBAUD << IBSHIFT);
    t.c_cflag |= BOTHER << IBSHIFT;
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    if (ioctl(fd, TCSETS2, &t) != 0) return false;
    struct termios2 lido {};
    if (ioctl(fd, TCGETS2, &lido) != 0) return false;
    // A driver may round the rate; more than 3 % off would garble every frame.
    long diferenca = static_cast<long>(lido.c_ospeed) - baud;
    if (diferenca < 0) diferenca = -diferenca;
    return diferenca * 100 <= static_cast<long>(baud) * 3;
}

int ObterVelocidadeLivre(int fd) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return 0;
    return static_cast<int>(t.c_ospeed);
}
