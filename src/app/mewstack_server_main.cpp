/*
 * Installs crash reporting first, then leaves everything to the server's command line.
 */
#include "app/server/ServerCli.h"
#include "platform/os/CrashReport.h"

int main(int argc, char** argv) {
    mew::CrashReport::Install("mewstack-server");
    return mew::server::RunServerCli(argc, argv);
}
