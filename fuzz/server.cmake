# The account server's libFuzzer targets (clang, KL_FUZZ_SERVER=ON): each
# links only what it reads with.
foreach(target fuzz_server_request fuzz_protocol_answer)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp)
  target_link_libraries(${target} PRIVATE kl_server_core)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()
