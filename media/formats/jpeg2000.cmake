# jpeg2000: sources, dependencies and tests of these formats (target_sources on ymedia).
