# The two commands of the README, and the benchmarks. Each sets up what is
# missing first (Debian and npm packages), then builds.
.PHONY: run test bench setup page install

# Where `make install` puts Brisel: PREFIX/lib/brisel and a link in PREFIX/bin.
PREFIX ?= $(HOME)/.local

run: setup
	scripts/build run
	scripts/run

test: setup
	scripts/test

bench: setup
	scripts/build test
	scripts/bench

setup:
	scripts/bootstrap

install: setup
	scripts/build run
	cmake --install build/run --prefix "$(PREFIX)"
