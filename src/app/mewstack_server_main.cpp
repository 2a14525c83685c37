#include "app/server/ServerCli.h"

int main(int argc, char** argv) {
    return mew::server::RunServerCli(argc, argv);
}
