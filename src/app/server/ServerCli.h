#pragma once
// The command line of mewstack-server:
//   mewstack-server serve [--port N] [--bind ADDR] [--data-dir DIR] [--secret-file F] [--cert F --key F]
//                         [--now T | --fixed-time T] [--rate-limit N] [--rate-window S]
//                         [--max-connections N] [--max-per-address N] [--threads N] [--*-timeout-ms MS]
//                         [--web-root DIR] [--plain-http]
//   mewstack-server codes add CODE REWARDS [--max-uses N] [--expires YYYY-MM-DD] | codes list | codes remove
//   CODE
//                   [--data-dir DIR]
// The promo secret comes from --secret-file or the environment variable MEWSTACK_PROMO_SECRET.
namespace mew::server {

int RunServerCli(int argc, char** argv);

} // namespace mew::server
