#!/bin/sh
# usage: lp_threads.sh N program [args...]
# Runs a test program with N raster threads in Mesa's software GL driver,
# unless the caller has chosen a number already (the sanitizer pass asks for
# none). Left to itself the driver starts a thread per core in every process,
# and fifteen test processes at once would each start fifteen.
threads="$1"
shift
: "${LP_NUM_THREADS:=$threads}"
export LP_NUM_THREADS
exec "$@"
